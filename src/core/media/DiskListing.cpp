/*
 * Reads the receiver's directory listing by plain text search rather than an XML parser, splitting
 * it on "<object " and picking attributes out of each piece. Folders and folder links become
 * folder nodes; files go through fileNode, which classifies them by extension and may drop them.
 * Node numbers are given out consecutively after number to the entries kept. diskFolderOf turns a
 * node's payload into a disk path.
 */
#include "core/media/DiskListing.h"

#include "core/box/ReplyText.h"
#include "core/common/Cp1252.h"
#include "core/media/MediaType.h"

namespace {

QString attribute(const QString& entry, const QString& name)
{
    // Takes the first occurrence of name="; the value runs to the next quote or to the end of the
    // piece, with no entity decoding.
    const QString opening = name + QStringLiteral("=\"");
    const qsizetype at = entry.indexOf(opening);
    if (at < 0)
        return {};
    const qsizetype from = at + opening.size();
    const qsizetype to = entry.indexOf(u'"', from);
    return entry.mid(from, to < 0 ? -1 : to - from);
}

QString shown(const QString& name)
{
    // cleanReplyText works on bytes, so the name is turned back into Windows-1252 bytes and
    // decoded again afterwards.
    return Cp1252::toUnicode(cleanReplyText(Cp1252::fromUnicode(name)));
}

} // namespace

std::vector<DiskEntry> diskEntries(const QByteArray& listing, const QString& path, int number,
                                   const MediaFilter& filter)
{
    QString text = Cp1252::toUnicode(listing);
    text.remove(QStringLiteral("/>")).remove(QStringLiteral("</directory>"));
    text.removeIf([](QChar c) { return c.isNull() || c == u'\n' || c == u'\t'; });
    QStringList pieces = text.split(QStringLiteral("<object "));
    // The text before the first "<object " is no entry. With no entry at all, the one piece is
    // removed and the list is empty.
    pieces.removeFirst();

    std::vector<DiskEntry> entries;
    for (const QString& piece : std::as_const(pieces)) {
        const QString dest = attribute(piece, QStringLiteral("dest"));
        const QString type = attribute(piece, QStringLiteral("type"));
        const QString name = attribute(piece, QStringLiteral("name"));
        // A link whose name has no dot is taken as a folder and opened at its dest. For example,
        // "movie" is a folder while "a.ts" is a file.
        const bool folderLink = type == QLatin1String("link") && !name.contains(u'.');
        if (folderLink || type == QLatin1String("directory")) {
            QString folder = folderLink ? dest : path + u'/' + name;
            // For example, path "/" with name "hdd" gives "//hdd", which becomes "/hdd".
            folder.replace(QStringLiteral("//"), QStringLiteral("/"));
            // "." and ".." are skipped without using a number.
            if (name != QLatin1String(".") && name != QLatin1String(".."))
                entries.push_back({{++number, NodeType::Folder, folder},
                                   shown(name),
                                   folderLink ? TreeImage::DiskLink : TreeImage::DiskFolder});
            continue;
        }
        QString file = path + u'/' + name;
        file.replace(QStringLiteral("//"), QStringLiteral("/"));
        // The payload is the fixed prefix followed by the file path. number advances only when
        // fileNode keeps the file, so dropped files leave no gap in the numbering.
        if (std::optional<DiskEntry> entry = fileNode(
                number + 1, QStringLiteral("4096:0:0:0:0:0:0:0:0:0:") + file, name, shown(name), filter)) {
            entries.push_back(std::move(*entry));
            ++number;
        }
    }
    return entries;
}

std::optional<DiskEntry> fileNode(int number, const QString& payload, const QString& name,
                                  const QString& text, const MediaFilter& filter)
{
    const MediaType kind = mediaType(name, filter.audioExtensions, filter.videoExtensions);
    const TreeImage image = kind == MediaType::Video   ? TreeImage::Tv
                            : kind == MediaType::Audio ? TreeImage::Radio
                                                       : TreeImage::OtherFile;
    // With mediaOnly set, only files whose extension is in the audio or video list are kept.
    if (filter.mediaOnly && image == TreeImage::OtherFile)
        return std::nullopt;
    return DiskEntry{{number, NodeType::File, payload}, text, image};
}

QString diskFolderOf(const ChannelKey& key, const QString& boxRoot)
{
    if (key.payload != QLatin1String("Dreambox"))
        return key.payload;
    // The "Dreambox" node stands for the root folder, which gets a leading slash if it lacks one:
    // "hdd/movie" becomes "/hdd/movie". Any other payload is already a path.
    return boxRoot.startsWith(u'/') ? boxRoot : u'/' + boxRoot;
}

#include "core/channels/ChannelFile.h"

#include "core/common/Cp1252.h"
#include "core/media/MediaType.h"

namespace {

constexpr int kFields = 10;

// Fields 3..10 of a line, in file order.
constexpr QString ChannelRow::*kCells[kFields - 2] = {
    &ChannelRow::provider, &ChannelRow::orbitalPosition, &ChannelRow::pmtPid,      &ChannelRow::videoPid,
    &ChannelRow::audioPid, &ChannelRow::pcrPid,          &ChannelRow::teletextPid, &ChannelRow::caSystems,
};

ChannelRow rowOf(const QStringList& fields)
{
    ChannelRow row;
    row.name = fields.value(1);
    for (int i = 2; i < kFields; ++i)
        row.*kCells[i - 2] = fields.value(i);
    row.extraFields = fields.mid(kFields);
    return row;
}

QString lineOf(const QString& reference, const ChannelRow& row)
{
    QStringList fields{reference, row.name};
    for (const auto cell : kCells)
        fields << row.*cell;
    return (fields + row.extraFields).join(u';');
}

} // namespace

TreeImage channelImage(const QString& reference, const QString& caSystems, const QString& audioExtensions,
                       const QString& videoExtensions)
{
    const QStringList fields = reference.split(u':');
    if (fields.value(1) == QLatin1String("64"))
        return TreeImage::None;
    const bool radio = fields.value(2) == QLatin1String("2") ||
                       mediaType(reference, audioExtensions, videoExtensions) == MediaType::Audio;
    if (caSystems.isEmpty())
        return radio ? TreeImage::Radio : TreeImage::Tv;
    return radio ? TreeImage::RadioScrambled : TreeImage::TvScrambled;
}

ChannelList readChannelFile(const QByteArray& bytes, const QString& audioExtensions,
                            const QString& videoExtensions)
{
    ChannelList list;
    int number = 0;
    int lastNumber = 0;
    int group = -1;
    const auto addGroup = [&](NodeKind kind, const QString& name, int parent) {
        lastNumber = ++number;
        list.nodes.push_back(
            {{number, NodeType::Channel, name}, name, parent, kind, TreeImage::Group, false});
        return int(list.nodes.size()) - 1;
    };

    for (QByteArray raw : bytes.split('\n')) {
        if (raw.endsWith('\r'))
            raw.chop(1);
        if (raw.isEmpty())
            continue;
        const QString line = Cp1252::toUnicode(raw);
        if (line.startsWith(QLatin1String("%%%"))) {
            group = addGroup(NodeKind::Bouquet, QString(line).remove(QStringLiteral("%%%")), -1);
        } else if (line.startsWith(QLatin1String("%%>"))) {
            const QStringList pieces = line.split(QStringLiteral("%%>"));
            group = addGroup(NodeKind::Folder, pieces.value(2, pieces.value(1)), group);
        } else {
            const QStringList fields = line.split(u';');
            const ChannelKey key{number, NodeType::Channel, fields[0]};
            lastNumber = number++;
            ChannelRow row = rowOf(fields); // NOLINT(misc-const-correctness): moved into the table
            const TreeImage image = channelImage(fields[0], row.caSystems, audioExtensions, videoExtensions);
            list.nodes.push_back({key, row.name, group, NodeKind::Channel, image, image == TreeImage::None});
            list.table.emplace(key.toString(), std::move(row));
        }
    }
    list.rootKey = {lastNumber, NodeType::Folder, QStringLiteral("Dreambox")};
    return list;
}

QByteArray writeChannelFile(const std::vector<SavedNode>& nodes, const ChannelTable& table)
{
    QByteArray out;
    for (const SavedNode& node : nodes) {
        const QString payload = node.key.mid(7);
        if (payload == node.text) {
            out += Cp1252::fromUnicode(QStringLiteral("%%%") + node.text) + "\r\n";
            continue;
        }
        const auto row = table.constFind(node.key);
        if (row != table.cend())
            out += Cp1252::fromUnicode(lineOf(payload, *row)) + "\r\n";
    }
    return out;
}

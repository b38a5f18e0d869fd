/*
 * Writes the channel file's lines from the lists the download collected. buildChannelList walks
 * the TV root, the radio root, the recordings root and, with everything, the satellites' lists,
 * handing each top entry to one Writer. The Writer recurses through bouquets and recording
 * folders, appending group lines and channel lines to a single ChannelListText. A set shared by
 * all its calls keeps every list to one appearance, wherever else it is reached. Names and
 * references are made to fit a ";"-separated line on the way.
 */
#include "core/enigma2/ChannelListBuilder.h"

#include <QSet>

namespace Enigma2 {

// These texts are the keys of ChannelListSource::lists as well as the queries: the plan asks with
// these same constants and stores each reply under them, so the builder finds a root only because
// both use them.
const QString TvRoot = QStringLiteral(R"(1:7:1:0:0:0:0:0:0:0:FROM BOUQUET "bouquets.tv" ORDER BY bouquet)");
const QString RadioRoot =
    QStringLiteral(R"(1:7:1:0:0:0:0:0:0:0:FROM BOUQUET "bouquets.radio" ORDER BY bouquet)");
const QString SatellitesTvRoot = QStringLiteral(
    "1:7:1:0:0:0:0:0:0:0:(type == 1) || (type == 17) || (type == 22) || (type == 25) || "
    "(type == 31) || (type == 134) || (type == 195) FROM SATELLITES ORDER BY satellitePosition");
const QString SatellitesRadioRoot = QStringLiteral(
    "1:7:2:0:0:0:0:0:0:0:(type == 2) || (type == 10) FROM SATELLITES ORDER BY satellitePosition");
const QString FavouritesTv =
    QStringLiteral(R"(1:7:1:0:0:0:0:0:0:0:FROM BOUQUET "userbouquet.favourites.tv" ORDER BY bouquet)");
const QString FavouritesRadio =
    QStringLiteral(R"(1:7:2:0:0:0:0:0:0:0:FROM BOUQUET "userbouquet.favourites.radio" ORDER BY bouquet)");

namespace {

// Far deeper than any receiver's bouquets or recording folders.
constexpr int kMaxDepth = 8;

// Only line breaks and tabs are blanked, so a name stays on one line; channel() also turns ";"
// into "," for its own lines, while group lines keep it.
QString groupName(QString name)
{
    for (QChar& c : name)
        if (c == u'\r' || c == u'\n' || c == u'\t')
            c = u' ';
    return name;
}

// For example "a;b" becomes "a%3bb"; none of the replacements holds a character that a later one
// rewrites.
QString referenceField(const QString& reference)
{
    return QString(reference)
        .replace(u';', QLatin1String("%3b"))
        .replace(u'\r', QLatin1String("%0d"))
        .replace(u'\n', QLatin1String("%0a"));
}

// A marker as the tree tells separators: its flags written as 64 (numbered markers have 320).
QString separatorReference(const ServiceReference& marker)
{
    // The flags are the second field, so "1:320:0:…" becomes "1:64:0:…"; every other field is kept
    // as it was.
    QStringList fields = marker.text().split(u':');
    fields[1] = QStringLiteral("64");
    return fields.join(u':');
}

// Only DVB services, IPTV entries and files become channel lines; anything else a list holds is
// dropped.
bool playable(const ServiceReference& reference)
{
    return !reference.isHidden() && (reference.isDvbService() || reference.isIptv() || reference.isFile());
}

QString fileNameOf(const QString& path)
{
    // The part after the last "/", so "/media/hdd/movie/a.ts" gives "a.ts", and a name without "/"
    // is returned whole.
    return path.section(u'/', -1);
}

class Writer
{
public:
    // Holds the source by reference; buildChannelList keeps it alive for the Writer's whole life.
    explicit Writer(const ChannelListSource& source) : m_source(source) {}

    // A bouquet (depth 0) or sub-bouquet with its entries, then its own sub-bouquets.
    void group(const ServiceEntry& entry, int depth, const QString& suffix = {})
    {
        // The key is the reference text the list was asked with, the same key the plan stored it
        // under.
        const QString& key = entry.reference.text();
        const auto list = m_source.lists.constFind(key);
        // A list that was never fetched, one that is too deep, or one already written produces
        // nothing at all, not even its group line.
        if (list == m_source.lists.cend() || depth > kMaxDepth || m_written.contains(key))
            return;
        // The key is marked before descending, so a bouquet that holds itself stops at its second
        // visit.
        m_written.insert(key);
        startGroup(depth, entry.name + suffix);
        // Sub-bouquets wait until the parent's own entries are out: a folder line claims every
        // line after it, so writing one mid-list would move the parent's remaining entries into
        // the folder.
        std::vector<const ServiceEntry*> subBouquets;
        for (const ServiceEntry& item : *list) {
            const ServiceReference& reference = item.reference;
            if (reference.isHidden())
                continue;
            if (reference.isMarker())
                channel(separatorReference(reference), item.name, std::nullopt);
            else if (reference.isAlternatives())
                alternatives(item);
            else if (reference.isDirectory())
                subBouquets.push_back(&item);
            else if (playable(reference))
                channel(reference.text(), item.name, reference.orbitalPosition());
        }
        // The suffix goes to the top group only; its sub-bouquets keep their plain names.
        for (const ServiceEntry* subBouquet : subBouquets)
            group(*subBouquet, depth + 1);
    }

    // The recordings of one folder, then its sub-folders.
    void recordings(const QString& folder, const QString& name, int depth)
    {
        // Folders are keyed by path ending in "/", as the plan asks for them.
        const auto list = m_source.recordings.constFind(folder);
        if (list == m_source.recordings.cend() || depth > kMaxDepth || m_written.contains(folder))
            return;
        m_written.insert(folder);
        startGroup(depth, name);
        // A recording without a title is listed under its file name.
        for (const Movie& movie : list->movies)
            channel(movie.reference.text(), movie.title.isEmpty() ? fileNameOf(movie.fileName) : movie.title,
                    std::nullopt);
        // The path is built the way the plan built its keys: "/media/hdd/movie/" and "News" give
        // "/media/hdd/movie/News/". Under the unnamed default folder "" the plan asks for no
        // sub-folders, so they are not found here and are skipped.
        for (const QString& subFolder : list->folders)
            recordings(folder + subFolder + u'/', subFolder, depth + 1);
    }

    ChannelListText text() const { return m_text; }

private:
    void startGroup(int depth, const QString& name)
    {
        // Depth 0 gives "%%%Name"; depth 2 gives "%%>2%%>Name".
        m_text.lines << (depth == 0 ? QStringLiteral("%%%") + groupName(name)
                                    : QStringLiteral("%%>%1%%>").arg(depth) + groupName(name));
    }

    void channel(const QString& reference, const QString& name, std::optional<int> position)
    {
        // ";" separates the line's fields, so it is turned into ",".
        QString shown = groupName(name).replace(u';', u',');
        if (shown.isEmpty())
            shown = QStringLiteral("unnamed service");
        // With reference "R", name "N" and position 130 the line reads "R;N;unknown;130;;;;;;".
        // Without a position the fourth field is "unknown".
        m_text.lines << referenceField(reference) + u';' + shown + QStringLiteral(";unknown;") +
                            (position ? QString::number(*position) : QStringLiteral("unknown")) +
                            QStringLiteral(";;;;;;");
        // Kept in step with the channel lines, separators included, so the two lists have the same
        // length and order.
        m_text.channelNames << shown;
    }

    // A group of alternatives plays as its first playable member.
    void alternatives(const ServiceEntry& group)
    {
        // The members are stored under the group's own reference. A group whose members were left
        // out writes no line; otherwise the line carries the member's reference and position under
        // the group's name.
        const auto members = m_source.lists.constFind(group.reference.text());
        if (members == m_source.lists.cend())
            return;
        for (const ServiceEntry& member : *members) {
            if (playable(member.reference)) {
                channel(member.reference.text(), group.name, member.reference.orbitalPosition());
                return;
            }
        }
    }

    const ChannelListSource& m_source;
    // The bouquets and recording folders written, by key: each once, where it is first met. A list
    // met again (a bouquet that holds itself, a sub-bouquet or folder named twice) would repeat it
    // with everything below it, and so on for every level.
    QSet<QString> m_written;
    ChannelListText m_text;
};

} // namespace

ChannelListText buildChannelList(const ChannelListSource& source)
{
    Writer writer(source);
    // A missing root yields a static empty vector, so the loop runs zero times. It is static so
    // the returned reference outlives the call.
    const auto bouquetsOf = [&source](const QString& root) -> const std::vector<ServiceEntry>& {
        static const std::vector<ServiceEntry> none;
        const auto list = source.lists.constFind(root);
        return list == source.lists.cend() ? none : *list;
    };
    // The order here is the file's order. Because the Writer's set is shared, a bouquet reached
    // from both TV and radio appears under whichever is written first.
    for (const QString& root : {TvRoot, RadioRoot})
        for (const ServiceEntry& bouquet : bouquetsOf(root))
            if (bouquet.reference.isDirectory() && !bouquet.reference.isHidden())
                writer.group(bouquet, 0);
    if (source.recordingsRoot)
        writer.recordings(*source.recordingsRoot, QStringLiteral("Recordings"), 0);
    if (source.everything) {
        // The suffix tells apart the TV and radio lists of the same satellite.
        const std::pair<QString, QString> satellites[] = {{SatellitesTvRoot, QStringLiteral(" - TV")},
                                                          {SatellitesRadioRoot, QStringLiteral(" - Radio")}};
        for (const auto& [root, suffix] : satellites)
            for (const ServiceEntry& satellite : bouquetsOf(root))
                if (satellite.reference.isDirectory())
                    writer.group(satellite, 0, suffix);
    }
    return writer.text();
}

} // namespace Enigma2

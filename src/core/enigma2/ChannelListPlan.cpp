/*
 * Drives the download as a queue of fetches. The constructor queues the roots, plus the recording
 * location and the satellite roots when those are wanted. Each answer parses its reply, stores it
 * in the ChannelListSource and pushes the fetches it reveals to the front of the queue. The walk
 * therefore goes depth first: a list's children are asked before its siblings. m_asked, shared by
 * every method, keeps any reference or folder from being queued twice. answer() and leaveOut()
 * both consume the front fetch, so each call must concern the fetch next() last returned.
 */
#include "core/enigma2/ChannelListPlan.h"

#include <algorithm>

namespace Enigma2 {

namespace {

// Sub-bouquets and recording folders deeper than this are not asked for (a receiver's own lists
// nest two or three levels).
constexpr int kMaxDepth = 8;

// "/media/hdd/movie" becomes "/media/hdd/movie/"; folder keys end in "/" so sub-folder paths can
// be joined to them.
QString withSlash(const QString& folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

} // namespace

WebRequest ChannelListPlan::Fetch::request() const
{
    switch (kind) {
    case Location:
        return Request::currentLocation();
    case RecordingFolder:
        return Request::movieList(key, spelling);
    default:
        // Root, Bouquet, Members, SatelliteRoot and Satellite are all service-list requests for
        // their key.
        return Request::services(key);
    }
}

ChannelListPlan::ChannelListPlan(Options options)
{
    m_source.everything = options.everything;
    m_fetches = {{.kind = Fetch::Root, .key = TvRoot, .step = 0},
                 {.kind = Fetch::Root, .key = RadioRoot, .step = 1}};
    if (options.withRecordings)
        m_fetches.push_back({.kind = Fetch::Location, .key = {}, .step = 2});
    if (options.everything) {
        m_fetches.push_back({.kind = Fetch::SatelliteRoot, .key = SatellitesTvRoot, .step = 3});
        m_fetches.push_back({.kind = Fetch::SatelliteRoot, .key = SatellitesRadioRoot, .step = 3});
    }
    // The starting keys are seeded so a root met again inside a list is not queued a second time.
    for (const Fetch& fetch : m_fetches)
        m_asked.insert(fetch.key);
}

QString ChannelListPlan::answer(const QByteArray& reply)
{
    // A reply with nothing queued is ignored without an error.
    if (m_fetches.empty())
        return {};
    // The fetch is copied before the pop, because the pop destroys the element next() pointed to.
    const Fetch fetch = m_fetches.front();
    m_fetches.pop_front();
    switch (fetch.kind) {
    case Fetch::Location: {
        const Parsed<QStringList> locations = parseLocations(reply);
        if (!locations.ok())
            return locations.error;
        // An empty list of locations falls back to "", the unnamed default folder.
        const QString root = locations.value.isEmpty() ? QString() : withSlash(locations.value.constFirst());
        m_source.recordingsRoot = root;
        // The folder fetch inherits step 2, so its progress counts as files.
        askFirst({{.kind = Fetch::RecordingFolder, .key = root, .step = fetch.step}});
        return {};
    }
    case Fetch::RecordingFolder: {
        Parsed<MovieList> list = parseMovieList(reply);
        if (!list.ok())
            return list.error;
        answerRecordings(fetch, std::move(list.value));
        return {};
    }
    default: {
        Parsed<std::vector<ServiceEntry>> list = parseServiceList(reply);
        if (!list.ok())
            return list.error;
        answerList(fetch, std::move(list.value));
        return {};
    }
    }
}

bool ChannelListPlan::leaveOut()
{
    if (m_fetches.empty())
        return true;
    const Fetch fetch = m_fetches.front();
    m_fetches.pop_front();
    if (fetch.kind == Fetch::Location) {
        // A receiver without the page still lists its default folder, unnamed.
        m_source.recordingsRoot = QString();
        askFirst({{.kind = Fetch::RecordingFolder, .key = {}, .step = fetch.step}});
    }
    // A failed bouquet, member or folder list is simply missing from the source, and the builder
    // skips it. Only a failed root ends the download.
    return fetch.kind != Fetch::Root && fetch.kind != Fetch::SatelliteRoot;
}

void ChannelListPlan::answerList(const Fetch& fetch, std::vector<ServiceEntry> entries)
{
    std::vector<Fetch> next;
    const auto ask = [&](Fetch::Kind kind, const ServiceReference& reference, int depth) {
        // A key is marked when it is queued, not when it is answered, so a reference named twice
        // in one reply, or in two pending lists, is asked for once.
        if (!reference.isHidden() && depth <= kMaxDepth && !m_asked.contains(reference.text())) {
            m_asked.insert(reference.text());
            next.push_back({.kind = kind, .key = reference.text(), .step = fetch.step, .depth = depth});
        }
    };
    const bool anyBouquet = std::any_of(entries.cbegin(), entries.cend(), [](const ServiceEntry& entry) {
        return entry.reference.isDirectory();
    });
    // With no bouquet in a root, the root's list is replaced by a single favourites entry. That
    // entry is then asked for as a bouquet at depth 0 and stored as the root's list, where the
    // builder looks. If parsing fails, the entries stay as they were.
    if (fetch.kind == Fetch::Root && !anyBouquet) {
        // A receiver in single-bouquet mode has its favourites and nothing else.
        const bool tv = fetch.key == TvRoot;
        if (std::optional<ServiceReference> favourites =
                ServiceReference::parse(tv ? FavouritesTv : FavouritesRadio))
            entries = {{std::move(*favourites),
                        tv ? QStringLiteral("Favourites (TV)") : QStringLiteral("Favourites (Radio)")}};
    }
    for (const ServiceEntry& entry : entries) {
        const ServiceReference& reference = entry.reference;
        switch (fetch.kind) {
        case Fetch::Root:
            if (reference.isDirectory())
                ask(Fetch::Bouquet, reference, 0);
            break;
        case Fetch::SatelliteRoot:
            if (reference.isDirectory())
                ask(Fetch::Satellite, reference, 0);
            break;
        // Alternatives stay at the bouquet's depth and sub-bouquets go one deeper, so with
        // kMaxDepth 8 a list found at depth 9 is never asked. Members and Satellite replies queue
        // nothing.
        case Fetch::Bouquet:
            if (reference.isAlternatives())
                ask(Fetch::Members, reference, fetch.depth);
            else if (reference.isBouquet())
                ask(Fetch::Bouquet, reference, fetch.depth + 1);
            break;
        default:
            break;
        }
    }
    // The list is stored under the key it was asked with, which is the key the builder looks up.
    m_source.lists.emplace(fetch.key, std::move(entries));
    askFirst(std::move(next));
}

void ChannelListPlan::answerRecordings(const Fetch& fetch, MovieList list)
{
    const bool empty = list.movies.empty() && list.folders.isEmpty();
    const bool ascii =
        std::all_of(fetch.key.cbegin(), fetch.key.cend(), [](QChar c) { return c.unicode() < 0x80; });
    // Retried only while still in the UTF-8 spelling, so a folder is asked at most twice; for
    // example an empty "/media/hdd/Ärzte/" is asked again with Unicode escapes, and that second
    // reply is kept whatever it holds.
    if (empty && !ascii && fetch.spelling == FolderSpelling::Utf8) {
        Fetch again = fetch;
        again.spelling = FolderSpelling::UnicodeEscapes;
        askFirst({again});
        return;
    }
    std::vector<Fetch> next;
    // The default folder without a name has no path to descend from.
    if (!fetch.key.isEmpty() && fetch.depth < kMaxDepth) {
        for (const QString& folder : list.folders) {
            const QString path = fetch.key + folder + u'/';
            if (!m_asked.contains(path)) {
                m_asked.insert(path);
                next.push_back({.kind = Fetch::RecordingFolder,
                                .key = path,
                                .step = fetch.step,
                                .depth = fetch.depth + 1});
            }
        }
    }
    m_source.recordings.emplace(fetch.key, std::move(list));
    askFirst(std::move(next));
}

void ChannelListPlan::askFirst(std::vector<Fetch> fetches)
{
    // Inserting at the front keeps the given order: a queue [C] after askFirst([A, B]) is [A, B,
    // C].
    m_fetches.insert(m_fetches.begin(), std::make_move_iterator(fetches.begin()),
                     std::make_move_iterator(fetches.end()));
}

} // namespace Enigma2

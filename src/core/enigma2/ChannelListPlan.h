#pragma once

#include "core/enigma2/ChannelListBuilder.h"
#include "core/enigma2/Requests.h"

#include <QSet>
#include <deque>

namespace Enigma2 {

// The requests of a channel list download from an Enigma2 receiver, each decided by the answers
// before it: the TV root, then each of its bouquets followed by its sub-bouquets and groups of
// alternatives; the same for radio; the recordings, folder by folder from the default one
// (web/getcurrlocation, then web/movielist?dirname=, a folder with letters outside ASCII that comes
// back empty asked again in the other spelling); with everything the satellites' lists.
// The download sends next(), hands the reply to answer() (or calls leaveOut() when the request
// failed) until next() gives nothing more, and then builds the file from source().
class ChannelListPlan
{
public:
    struct Options
    {
        bool everything = false;
        bool withRecordings = false;
    };

    struct Fetch
    {
        enum Kind
        {
            Root,            // a root list of bouquets
            Bouquet,         // a bouquet or sub-bouquet
            Members,         // the members of a group of alternatives
            SatelliteRoot,   // the list of the satellites' lists
            Satellite,       // one satellite's list
            Location,        // the default recording folder
            RecordingFolder, // one folder's recordings; key empty: the default folder, unnamed
        };
        Kind kind = Root;
        QString key;  // the reference or folder asked for
        int step = 0; // the download's step: 0 TV, 1 radio, 2 files, 3 everything else
        int depth = 0;
        FolderSpelling spelling = FolderSpelling::Utf8; // of a recording folder

        WebRequest request() const;
    };

    explicit ChannelListPlan(Options options);

    // The request to send next; nullptr when every list is in.
    const Fetch* next() const { return m_fetches.empty() ? nullptr : &m_fetches.front(); }
    // Takes the reply to next(); an error text when the reply cannot be read, and the download
    // must stop and keep the old list.
    QString answer(const QByteArray& reply);
    // Goes on without next()'s list (its request failed: a receiver that cannot serve one bouquet
    // answers 500), leaving out what it would have filled; without the default recording folder's
    // name, that folder is asked for unnamed. False for a root list, without which there is no
    // channel list to make.
    bool leaveOut();

    const ChannelListSource& source() const { return m_source; }
    // The last progress value: one per step, as the Enigma1 download counts.
    int progressMaximum() const { return m_source.everything ? 4 : 3; }

private:
    void answerList(const Fetch& fetch, std::vector<ServiceEntry> entries);
    void answerRecordings(const Fetch& fetch, MovieList list);
    // Queues fetches to go before everything queued so far, in their order.
    void askFirst(std::vector<Fetch> fetches);

    std::deque<Fetch> m_fetches;
    QSet<QString> m_asked; // references and folders: each is asked for once
    ChannelListSource m_source;
};

} // namespace Enigma2

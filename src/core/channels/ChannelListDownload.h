#pragma once

#include <QByteArray>
#include <QString>

class UrlFetcher;

// What the download tells the user as it goes.
class DownloadObserver
{
public:
    virtual ~DownloadObserver() = default;
    virtual void step(int stepIndex) = 0;             // 0 TV, 1 radio, 2 files, 3 everything else
    virtual void channel(const QByteArray& name) = 0; // each name as it is written (Windows-1252)
    virtual void progress(int value) = 0;
};

// Downloads the receiver's bouquets and services into the channel list file, channels.txt:
// 8-bit lines ending in CR LF, "%%%" and a name for each bouquet, then one line of ten
// ";"-separated fields per service (reference, name, provider, orbital position, and six fields
// filled in later as channels are played).
//
// The new list goes to a file beside the old one and replaces it only when every request has
// been answered, so a lost connection never leaves a partial list behind.
class ChannelListDownload
{
public:
    ChannelListDownload(UrlFetcher& fetcher, QString login, bool withRecordings);

    // False when the receiver stopped answering or the file could not be written; the old file
    // is then untouched.
    bool run(bool everything, const QString& channelsPath, DownloadObserver& observer);

    // The channel line for one line of a service list, without its line end; empty for a line
    // that has no name.
    static QByteArray channelLine(const QByteArray& receiverLine);

    static constexpr const char* RecordingsList = "4097:7:0:1:0:0:0:0:0:0:";

    // What the user is told: the four steps, the end, and a receiver that does not answer.
    static constexpr const char* StepTexts[4] = {"Getting TV Data", "Getting Radio Data", "Getting File Data",
                                                 "Getting Everything Else"};
    static constexpr const char* FinishedText = "Finished";
    static constexpr const char* NoConnectionText =
        "There was a problem connecting to your box, please check your settings";

private:
    class Writer;
    bool allserve2(const QByteArray& inbucket, Writer& fout);
    bool allserve(const QByteArray& inbucket, Writer& fout);
    bool writeBouquet(const QByteArray& reference, const QByteArray& name, Writer& fout);
    bool writeChannels(const QByteArray& reply, Writer& fout);
    bool fetchList(const QByteArray& reference, QByteArray* reply);

    UrlFetcher& m_fetcher;
    QString m_login;
    bool m_withRecordings;
    DownloadObserver* m_observer = nullptr;
};

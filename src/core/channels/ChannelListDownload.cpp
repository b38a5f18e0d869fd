#include "ChannelListDownload.h"

#include "box/ReplyText.h"
#include "box/UrlFetcher.h"

#include <QSaveFile>

namespace {

const QByteArray kTvBouquets = "4097:7:0:6:0:0:0:0:0:0:;User - bouquets (TV)";
const QByteArray kRadioBouquets = "4097:7:0:4:0:0:0:0:0:0:;User - bouquets (Radio)";
const QByteArray kFileBouquets = "4097:7:0:3:0:0:0:0:0:0:;Bouquets (File)";
const QByteArray kRecordings = "4097:7:0:1:0:0:0:0:0:0:;";
const QByteArray kTvSatellites = "1:15:fffffffc:12:0:0:0:0:0:0:;Satellites (TV)";
const QByteArray kRadioSatellites = "1:15:fffffffc:4:0:0:0:0:0:0:;Satellites (Radio)";

QList<QByteArray> nonEmptyLines(const QByteArray& reply)
{
    QList<QByteArray> lines = reply.split('\n');
    lines.removeIf([](const QByteArray& line) { return line.isEmpty(); });
    return lines;
}

} // namespace

class ChannelListDownload::Writer
{
public:
    explicit Writer(const QString& path) : m_file(path) { m_ok = m_file.open(QIODevice::WriteOnly); }
    void line(const QByteArray& text) { m_ok = m_ok && m_file.write(text + "\r\n") == text.size() + 2; }
    bool commit() { return m_ok && m_file.commit(); }
    bool ok() const { return m_ok; }

private:
    QSaveFile m_file;
    bool m_ok;
};

ChannelListDownload::ChannelListDownload(UrlFetcher& fetcher, QString login, bool withRecordings)
    : m_fetcher(fetcher), m_login(std::move(login)), m_withRecordings(withRecordings)
{}

QByteArray ChannelListDownload::channelLine(const QByteArray& receiverLine)
{
    const QList<QByteArray> fields = receiverLine.split(';');
    if (fields.size() < 2)
        return {};
    QByteArray provider = "unknown";
    QByteArray position = "unknown";
    if (fields.size() == 4) {
        provider = retardfix(fields[2]);
        position = fields[3];
    } else if (fields.size() == 3) {
        position = fields[2];
    }
    return fields[0] + ';' + retardfix(fields[1]) + ';' + provider + ';' + position + ";;;;;;";
}

bool ChannelListDownload::run(bool everything, const QString& channelsPath, DownloadObserver& observer)
{
    m_observer = &observer;
    Writer fout(channelsPath);
    observer.progress(0);
    observer.step(0);
    bool answered = allserve2(kTvBouquets, fout);
    observer.progress(1);
    observer.step(1);
    answered = answered && allserve2(kRadioBouquets, fout);
    observer.progress(2);
    observer.step(2);
    answered = answered && allserve2(kFileBouquets, fout);
    if (m_withRecordings)
        answered = answered && allserve2(kRecordings, fout);
    observer.progress(3);
    if (everything) {
        observer.step(3);
        answered = answered && allserve(kTvSatellites, fout) && allserve(kRadioSatellites, fout);
        observer.progress(4);
    }
    m_observer = nullptr;
    return answered && fout.commit();
}

bool ChannelListDownload::fetchList(const QByteArray& reference, QByteArray* reply)
{
    const auto answer = m_fetcher.fetch(m_login + QStringLiteral("cgi-bin/getServices?ref=") +
                                        QString::fromLatin1(reference));
    // A refused login is no list at all: keep the old one rather than write an empty one.
    if (!answer || answer->status == 401)
        return false;
    *reply = answer->body;
    return true;
}

bool ChannelListDownload::allserve2(const QByteArray& inbucket, Writer& fout)
{
    const QByteArray list = inbucket.split(';').constFirst();
    QByteArray reply;
    if (!fetchList(list, &reply))
        return false;
    if (list == RecordingsList) {
        if (reply.contains("error"))
            return true;
        fout.line("%%%Recordings");
        return writeChannels(reply, fout);
    }
    for (const QByteArray& line : nonEmptyLines(reply)) {
        const QList<QByteArray> fields = line.split(';');
        if (fields.size() >= 2 && !writeBouquet(fields[0], fields[1], fout))
            return false;
    }
    return true;
}

bool ChannelListDownload::allserve(const QByteArray& inbucket, Writer& fout)
{
    QByteArray reply;
    if (!fetchList(inbucket.split(';').constFirst(), &reply))
        return false;
    const QByteArray kind = inbucket.contains("Radio") ? "Radio" : "TV";
    for (const QByteArray& line : nonEmptyLines(reply)) {
        const QList<QByteArray> fields = line.split(';');
        if (!line.contains("services") || fields.size() < 2)
            continue;
        if (!writeBouquet(fields[0], QByteArray(fields[1]).replace("services", kind), fout))
            return false;
    }
    return true;
}

bool ChannelListDownload::writeBouquet(const QByteArray& reference, const QByteArray& name, Writer& fout)
{
    QByteArray reply;
    if (!fetchList(reference, &reply))
        return false;
    if (reply.contains("error"))
        return true; // the bouquet is left out
    fout.line("%%%" + retardfix(name));
    return writeChannels(reply, fout);
}

bool ChannelListDownload::writeChannels(const QByteArray& reply, Writer& fout)
{
    for (const QByteArray& line : nonEmptyLines(reply)) {
        const QByteArray channel = channelLine(line);
        if (channel.isEmpty())
            continue; // a line without a name
        m_observer->channel(channel.split(';').at(1));
        fout.line(channel);
    }
    return fout.ok();
}

#pragma once

#include "core/box/BoxTransport.h"
#include "core/box/ReceiverAddress.h"
#include "core/box/ServiceProbe.h"
#include "core/output/Handoff.h"
#include "core/playback/Player.h"
#include "core/playback/StreamOutput.h"
#include "core/system/Clock.h"
#include "core/system/Dialogs.h"

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <deque>

// Stand-ins for the outside world, recording what the program asked of them.

// The receiver the unit tests talk to: 127.0.0.9, root/dreambox, the standard ports.
inline ReceiverAddress fakeReceiver()
{
    return {QStringLiteral("127.0.0.9"), QStringLiteral("root"),  QStringLiteral("dreambox"),
            QStringLiteral("80"),        QStringLiteral("31339"), QStringLiteral("31343")};
}

// The receiver as the program's transport sees it. Requests wait in a queue, as on the worker,
// until the test answers them; what was answered is logged in the order it went out
// ("ping <host>", "GET <path after the receiver's address>", "POST <path> <form>",
// "connect <host>:<port>", "ftp <user>@<host>:<port>"). Replies are looked up by that path;
// several replies for one path are given in turn, the last one for good. Unknown paths get an
// empty page; probes are accepted unless probeResults says otherwise (by their log text).
class FakeTransport : public BoxTransport, public ServiceProbe
{
public:
    using Ticket = BoxTransport::Ticket;
    int pingStatus = 0;
    bool offline = false;
    QStringList sent;
    QHash<QString, ProbeResult> probeResults;

    void setReply(const QByteArray& path, const QByteArray& body, int status = 200)
    {
        m_replies[path] = {BoxReply::answered(status, body)};
    }
    void setReply(const QByteArray& path, const BoxReply& reply) { m_replies[path] = {reply}; }
    void addReply(const QByteArray& path, const BoxReply& reply) { m_replies[path].push_back(reply); }
    void setNoAnswer(const QByteArray& path) { m_replies[path] = {BoxReply::noAnswer()}; }

    // Answers the oldest request that waits; false when none does.
    bool answerNext()
    {
        if (m_queue.empty())
            return false;
        Request request = std::move(m_queue.front());
        m_queue.pop_front();
        if (request.isPing) {
            sent << QStringLiteral("ping ") + request.host;
            if (request.context)
                request.ping(pingStatus);
            return true;
        }
        if (request.probe) {
            sent << request.host;
            if (request.context)
                request.probe(probeResults.value(request.host, {ProbeResult::Outcome::Accepted, {}}));
            return true;
        }
        const QByteArray path = pathOf(request.url);
        sent << (request.form ? QStringLiteral("POST ") + QString::fromLatin1(path + ' ' + *request.form)
                              : QStringLiteral("GET ") + QString::fromLatin1(path));
        BoxReply reply = BoxReply::answered(200, {});
        auto found = m_replies.find(path);
        if (found != m_replies.end() && !found->empty()) {
            reply = found->front();
            if (found->size() > 1)
                found->pop_front();
        }
        if (request.context)
            request.reply(reply);
        return true;
    }
    // Answers until nothing waits (answers may ask for more), at most a bounded number.
    void answerAll(int limit = 1000)
    {
        while (limit-- > 0 && answerNext()) {
        }
    }
    int waiting() const { return int(m_queue.size()); }
    // The last request's full address (for checking how it was encoded) and whether it follows
    // redirects, and every address asked for.
    QByteArray lastUrl;
    Redirects lastRedirects = Redirects::Refused;
    QList<QByteArray> urls;

    Ticket send(const HttpRequest& request, QObject* context, ReplyHandler done) override
    {
        lastUrl = request.url;
        lastRedirects = request.redirects;
        urls << request.url;
        m_queue.push_back(
            {++m_ticket, false, request.url, request.form, {}, context, std::move(done), {}, {}});
        return m_ticket;
    }
    Ticket ping(const QString& host, QObject* context, PingHandler done) override
    {
        m_queue.push_back({++m_ticket, true, {}, {}, host, context, {}, std::move(done), {}});
        return m_ticket;
    }
    Ticket connectTo(const QString& host, quint16 port, QObject* context, Handler done) override
    {
        return queueProbe(QStringLiteral("connect %1:%2").arg(host).arg(port), context, std::move(done));
    }
    Ticket ftpLogin(const QString& host, quint16 port, const QString& user, const QString&, QObject* context,
                    Handler done) override
    {
        return queueProbe(QStringLiteral("ftp %1@%2:%3").arg(user, host).arg(port), context, std::move(done));
    }
    void cancel(Ticket ticket) override
    {
        std::erase_if(m_queue, [ticket](const Request& r) { return r.ticket == ticket; });
    }
    bool systemOffline() const override { return offline; }

    static QByteArray pathOf(const QByteArray& url)
    {
        const qsizetype scheme = url.indexOf("://");
        const qsizetype slash = url.indexOf('/', scheme < 0 ? 0 : scheme + 3);
        return slash < 0 ? url : url.mid(slash + 1);
    }

private:
    struct Request
    {
        Ticket ticket;
        bool isPing;
        QByteArray url;
        std::optional<QByteArray> form;
        QString host; // a probe's log text
        QPointer<QObject> context;
        ReplyHandler reply;
        PingHandler ping;
        Handler probe;
    };
    Ticket queueProbe(const QString& text, QObject* context, Handler done)
    {
        m_queue.push_back({++m_ticket, false, {}, {}, text, context, {}, {}, std::move(done)});
        return m_ticket;
    }
    std::deque<Request> m_queue;
    QHash<QByteArray, std::deque<BoxReply>> m_replies;
    Ticket m_ticket = 0;
};

class FakePlayer : public Player
{
public:
    QStringList calls; // "play <address>", "stop", "clear", "pause", "seek 0.5", "volume 100", ...
    QString address;
    QStringList options;
    bool loaded = false;
    bool playing = false;
    bool writing = false;
    float at = 0;
    qint64 length = 0; // milliseconds
    int volume = 50;
    bool looping = false;
    bool releasesLate = false; // keeps its output file a while after it stopped

    void play(const QString& a, const QStringList& o) override
    {
        calls << QStringLiteral("play ") + a;
        address = a;
        options = o;
        loaded = playing = true;
        writing = hasStreamOutput(o);
    }
    void stop() override
    {
        calls << QStringLiteral("stop");
        playing = false;
        writing = writing && releasesLate;
    }
    void clear() override
    {
        calls << QStringLiteral("clear");
        loaded = playing = false;
        writing = writing && releasesLate;
    }
    void togglePause() override
    {
        calls << QStringLiteral("pause");
        playing = !playing;
    }
    float position() const override { return loaded ? at : NothingLoaded; }
    qint64 lengthMs() const override { return loaded ? length : 0; }
    void seek(float p) override
    {
        calls << QStringLiteral("seek %1").arg(double(p));
        at = p;
    }
    bool isPlaying() const override { return playing; }
    bool writesOutput() const override { return writing; }
    void setVolume(int v) override
    {
        calls << QStringLiteral("volume %1").arg(v);
        volume = v;
    }
    void stepVolume(int v) override
    {
        calls << QStringLiteral("step %1").arg(v);
        volume += v;
    }
    void nextAudioTrack() override { calls << QStringLiteral("audio track"); }
    std::vector<Soundtrack> tracks; // what soundtracks() reports
    std::vector<Soundtrack> soundtracks() const override { return tracks; }
    void setAudioTrack(int id) override { calls << QStringLiteral("soundtrack %1").arg(id); }
    void nextSubtitleTrack() override { calls << QStringLiteral("subtitle track"); }
    void takeSnapshot() override { calls << QStringLiteral("snapshot"); }
    void setLooping(bool on) override { looping = on; }
    QString version() const override { return QStringLiteral("3.0.0 Fake"); }
    bool drawsOnDesktop() const override { return false; }
};

class FakeClock : public Clock
{
public:
    QTime time{9, 5, 7};
    int utcOffset = 3600;
    QTime now() const override { return time; }
    int utcOffsetSeconds() const override { return utcOffset; }
};

class FakeLauncher : public ProcessLauncher
{
public:
    QStringList started; // "program argument argument ..."
    bool works = true;
    bool startDetached(const QString& program, const QStringList& arguments) override
    {
        started << (QStringList{program} + arguments).join(u' ');
        return works;
    }
};

class FakeDialogs : public Dialogs
{
public:
    QStringList messages;
    std::deque<QString> fileNames; // next answers of the save dialog; none: cancelled
    QStringList proposedNames;     // what the save dialog was opened with
    std::deque<QString> folders;
    QStringList questions;
    std::deque<bool> answers; // next answers to questions; none: No
    void message(const QString& text, const QString&, Icon) override { messages << text; }
    bool question(const QString& text, const QString&) override
    {
        questions << text;
        if (answers.empty())
            return false;
        const bool yes = answers.front();
        answers.pop_front();
        return yes;
    }
    QString saveFileName(const QString& proposed, const QString&) override
    {
        proposedNames << proposed;
        return next(fileNames);
    }
    QString folder(const QString&) override { return next(folders); }

private:
    static QString next(std::deque<QString>& answers)
    {
        if (answers.empty())
            return {};
        QString answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

#pragma once

#include "core/box/BoxTransport.h"
#include "core/box/ServiceProbe.h"
#include "core/common/ThreadHandoff.h"
#include "platform/CurlFetcher.h"
#include "platform/IcmpPinger.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

// The receiver's requests off the window's thread: one worker thread owns the libcurl handle and
// the pinger and carries out the queued requests (the connection check's probes among them) one
// after the other, so they never overlap and go out in the order they were asked for. Answers are
// handed back to the thread that made this object, where they are matched with their handler by
// ticket; the handler and its context never leave that thread. A cancelled request is taken off
// the queue, or abandoned at once when under way (the transfer is woken), and never answered.
class BoxWorker final : public QObject, public BoxTransport, public ServiceProbe
{
    Q_OBJECT
public:
    Q_DISABLE_COPY_MOVE(BoxWorker)
    using Ticket = BoxTransport::Ticket;

    explicit BoxWorker(long connectTimeoutMs = CurlFetcher::ConnectTimeoutMs,
                       long totalTimeoutMs = CurlFetcher::TotalTimeoutMs);
    ~BoxWorker() override;

    Ticket send(const HttpRequest& request, QObject* context, ReplyHandler done) override;
    Ticket ping(const QString& host, QObject* context, PingHandler done) override;
    Ticket connectTo(const QString& host, quint16 port, QObject* context, Handler done) override;
    Ticket ftpLogin(const QString& host, quint16 port, const QString& user, const QString& password,
                    QObject* context, Handler done) override;
    // Cancels a request or a probe: they share one count of tickets.
    void cancel(Ticket ticket) override;
    bool systemOffline() const override { return m_pinger.offline(); }

private:
    // What the worker thread sees of a request: plain data.
    struct Job
    {
        enum class Kind
        {
            Http,
            Ping,
            Connect,
            FtpLogin,
        };
        Ticket ticket = 0;
        Kind kind = Kind::Http;
        HttpRequest request{};
        QString host{};
        quint16 port = 0;
        QString user{};
        QString password{};
    };
    // What a job gives back.
    struct Answer
    {
        BoxReply reply;
        int pingStatus = 0;
        ProbeResult probe;
    };
    // What the asking thread keeps of it.
    struct Waiting
    {
        QPointer<QObject> context;
        ReplyHandler reply;
        PingHandler ping;
        Handler probe;
    };

    Ticket enqueue(Job job, QObject* context, Waiting waiting);
    void run();
    Answer carryOut(const Job& job);
    void deliver(Ticket ticket, const Answer& answer);

    ThreadHandoff m_answers; // from the worker thread to the asking one
    CurlFetcher m_fetcher;
    IcmpPinger m_pinger;
    Ticket m_lastTicket = 0;
    QHash<Ticket, Waiting> m_waiting; // the asking thread's only

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_queue; // guarded by m_mutex
    Ticket m_running = 0;    // guarded by m_mutex
    bool m_stopping = false; // guarded by m_mutex
    std::thread m_thread;
};

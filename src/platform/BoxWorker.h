#pragma once

#include "core/box/BoxTransport.h"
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
// the pinger and carries out the queued requests one after the other, so they never overlap and
// go out in the order they were asked for. Answers are handed back to the thread that made this
// object, where they are matched with their handler by ticket; the handler and its context never
// leave that thread. A cancelled request is taken off the queue, or abandoned
// at once when under way (the transfer is woken), and never answered.
class BoxWorker : public QObject, public BoxTransport
{
public:
    Q_DISABLE_COPY_MOVE(BoxWorker)

    explicit BoxWorker(long connectTimeoutMs = CurlFetcher::ConnectTimeoutMs,
                       long totalTimeoutMs = CurlFetcher::TotalTimeoutMs);
    ~BoxWorker() override;

    Ticket send(const HttpRequest& request, QObject* context, ReplyHandler done) override;
    Ticket ping(const QString& host, QObject* context, PingHandler done) override;
    void cancel(Ticket ticket) override;
    bool systemOffline() const override { return m_pinger.offline(); }

private:
    // What the worker thread sees of a request: plain data.
    struct Job
    {
        Ticket ticket = 0;
        bool isPing = false;
        HttpRequest request;
        QString host;
    };
    // What the asking thread keeps of it.
    struct Waiting
    {
        QPointer<QObject> context;
        ReplyHandler reply;
        PingHandler ping;
    };

    Ticket enqueue(Job job, QObject* context, Waiting waiting);
    void run();
    void deliver(Ticket ticket, const BoxReply& reply, int pingStatus);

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

/*
 * Runs receiver requests and probes on one worker thread. Each public call records its handler
 * under a fresh ticket on the calling thread, queues a Job under the mutex and wakes the thread.
 * run takes the jobs one at a time, carries each out with the fetcher or the pinger, and posts the
 * answer through m_answers to deliver, which finds the handler by ticket. cancel and the
 * destructor abort the fetcher to cut a running transfer short.
 */
#include "platform/BoxWorker.h"

// m_thread is the last member, so everything run() touches exists before the thread starts.
BoxWorker::BoxWorker(long connectTimeoutMs, long totalTimeoutMs)
    : m_fetcher(connectTimeoutMs, totalTimeoutMs), m_thread([this] { run(); })
{}

// Stopping is set and the queue emptied under the lock, so run() returns at its next check; abort
// wakes a transfer under way before join waits.
BoxWorker::~BoxWorker()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_queue.clear();
    }
    m_fetcher.abort();
    m_wake.notify_all();
    m_thread.join();
}

BoxTransport::Ticket BoxWorker::enqueue(Job job, QObject* context, Waiting waiting)
{
    // Tickets start at 1, so 0 in m_running means nothing runs. The handler is recorded before the
    // job is queued, so no answer can arrive ahead of it.
    job.ticket = ++m_lastTicket;
    waiting.context = context;
    m_waiting.emplace(job.ticket, std::move(waiting));
    {
        const std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(job));
    }
    m_wake.notify_one();
    return m_lastTicket;
}

BoxTransport::Ticket BoxWorker::send(const HttpRequest& request, QObject* context, ReplyHandler done)
{
    return enqueue({.kind = Job::Kind::Http, .request = request}, context, {{}, std::move(done), {}, {}});
}

BoxTransport::Ticket BoxWorker::ping(const QString& host, QObject* context, PingHandler done)
{
    return enqueue({.kind = Job::Kind::Ping, .host = host}, context, {{}, {}, std::move(done), {}});
}

ServiceProbe::Ticket BoxWorker::connectTo(const QString& host, quint16 port, QObject* context, Handler done)
{
    return enqueue({.kind = Job::Kind::Connect, .host = host, .port = port}, context,
                   {{}, {}, {}, std::move(done)});
}

ServiceProbe::Ticket BoxWorker::ftpLogin(const QString& host, quint16 port, const QString& user,
                                         const QString& password, QObject* context, Handler done)
{
    return enqueue(
        {.kind = Job::Kind::FtpLogin, .host = host, .port = port, .user = user, .password = password},
        context, {{}, {}, {}, std::move(done)});
}

// An unknown or already answered ticket does nothing; otherwise the job leaves the queue, or its
// transfer is aborted if it is the running one.
void BoxWorker::cancel(Ticket ticket)
{
    if (!m_waiting.remove(ticket))
        return;
    const std::lock_guard lock(m_mutex);
    std::erase_if(m_queue, [ticket](const Job& job) { return job.ticket == ticket; });
    if (m_running == ticket)
        m_fetcher.abort();
}

void BoxWorker::run()
{
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_stopping)
                return;
            job = std::move(m_queue.front());
            m_queue.pop_front();
            m_running = job.ticket;
            m_fetcher.rearm();
        }
        // Carried out outside the lock, so enqueue and cancel are not held up by a transfer.
        const Answer answer = carryOut(job);
        {
            const std::lock_guard lock(m_mutex);
            m_running = 0;
            if (m_stopping)
                return;
        }
        m_answers.post([this, ticket = job.ticket, answer] { deliver(ticket, answer); });
    }
}

BoxWorker::Answer BoxWorker::carryOut(const Job& job)
{
    Answer answer;
    switch (job.kind) {
    case Job::Kind::Http:
        answer.reply = m_fetcher.fetch(job.request);
        break;
    case Job::Kind::Ping:
        answer.pingStatus = m_pinger.ping(job.host, QByteArrayLiteral("message"));
        break;
    case Job::Kind::Connect:
        answer.probe = m_fetcher.connectTo(job.host, job.port);
        break;
    case Job::Kind::FtpLogin:
        answer.probe = m_fetcher.ftpLogin(job.host, job.port, job.user, job.password);
        break;
    }
    return answer;
}

void BoxWorker::deliver(Ticket ticket, const Answer& answer)
{
    // take gives a default Waiting for a ticket no longer held, and its null context ends the
    // delivery here.
    const auto waiting = m_waiting.take(ticket);
    if (!waiting.context) // cancelled, or its owner is gone
        return;
    if (waiting.reply)
        waiting.reply(answer.reply);
    else if (waiting.ping)
        waiting.ping(answer.pingStatus);
    else if (waiting.probe)
        waiting.probe(answer.probe);
}

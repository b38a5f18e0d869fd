#include "platform/BoxWorker.h"

BoxWorker::BoxWorker(long connectTimeoutMs, long totalTimeoutMs)
    : m_fetcher(connectTimeoutMs, totalTimeoutMs), m_thread([this] { run(); })
{}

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
    return enqueue({0, false, request, {}}, context, {{}, std::move(done), {}});
}

BoxTransport::Ticket BoxWorker::ping(const QString& host, QObject* context, PingHandler done)
{
    return enqueue({0, true, {}, host}, context, {{}, {}, std::move(done)});
}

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
        BoxReply reply;
        int pingStatus = 0;
        if (job.isPing)
            pingStatus = m_pinger.ping(job.host, QByteArrayLiteral("message"));
        else
            reply = m_fetcher.fetch(job.request);
        {
            const std::lock_guard lock(m_mutex);
            m_running = 0;
            if (m_stopping)
                return;
        }
        m_answers.post(
            [this, ticket = job.ticket, reply, pingStatus] { deliver(ticket, reply, pingStatus); });
    }
}

void BoxWorker::deliver(Ticket ticket, const BoxReply& reply, int pingStatus)
{
    const auto waiting = m_waiting.take(ticket);
    if (!waiting.context) // cancelled, or its owner is gone
        return;
    if (waiting.reply)
        waiting.reply(reply);
    else if (waiting.ping)
        waiting.ping(pingStatus);
}

/*
 * Drives a download as a chain of asynchronous steps. start() pings, waits for the family and
 * takes its DownloadPlan. next() then asks the plan for one request at a time, sends it and hands
 * the reply back before asking again. The plan builds the file, and finish() takes it and writes
 * it with writeFileAtomically. One single-shot deadline covers the whole run; fail() and cancel()
 * stop it, cancel the API and drop the plan.
 */
#include "core/channels/ChannelListDownload.h"

#include "core/common/AtomicFile.h"

#include <QTimer>

ChannelListDownload::ChannelListDownload(BoxTransport& transport, BoxApi::AddressSource address,
                                         Options options, QObject* parent, FamilyRef family)
    : QObject(parent), m_options(std::move(options)), m_api(transport, std::move(address), nullptr, family)
{
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, [this] {
        fail(Failure::Receiver,
             QStringLiteral("The receiver did not send the whole channel list within %1 seconds.")
                 .arg(m_options.deadlineMs / 1000));
    });
}

void ChannelListDownload::start()
{
    // The deadline starts before the ping, so a slow ping also counts against it.
    m_deadline.start(m_options.deadlineMs);
    m_api.pingTwice([this](const Reachability& network) {
        if (!network.reachable) {
            m_deadline.stop();
            Q_EMIT unreachable(network.problem);
            return;
        }
        m_api.whenFamilyKnown([this] {
            m_plan = m_api.family().downloadPlan({m_options.everything, m_options.withRecordings});
            next();
        });
    });
}

void ChannelListDownload::cancel()
{
    m_deadline.stop();
    m_api.cancel();
    // Dropping the plan discards everything built so far, so nothing is written.
    m_plan.reset();
}

void ChannelListDownload::fail(Failure failure, const QString& problem)
{
    cancel();
    Q_EMIT failed(failure, problem);
}

void ChannelListDownload::next()
{
    // The plan reports progress and channels through m_reporter as it hands out requests; no
    // further request means every step is done.
    const std::optional<BoxRequest> request = m_plan->next(m_reporter);
    if (!request) {
        finish();
        return;
    }
    m_api.send(*request, [this](const BoxReply& reply) {
        // Any problem the plan sees in a reply ends the whole download through fail(), which also
        // stops the deadline.
        if (const std::optional<DownloadProblem> problem = m_plan->answer(reply, m_reporter)) {
            fail(problem->failure, problem->text);
            return;
        }
        next();
    });
}

void ChannelListDownload::finish()
{
    m_deadline.stop();
    // The file and the channel count are taken from the plan before it is dropped.
    const QByteArray file = m_plan->file(m_reporter);
    const int channels = m_plan->channels();
    m_plan.reset();
    QString error;
    // Only after this write succeeds is finished emitted; a failed write is reported as NotWritten
    // with the error text.
    if (!writeFileAtomically({m_options.channelsPath, file}, &error)) {
        Q_EMIT failed(Failure::NotWritten,
                      QStringLiteral("The channel list could not be written: %1").arg(error));
        return;
    }
    Q_EMIT finished(channels);
}

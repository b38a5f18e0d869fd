#include "core/channels/ChannelListDownload.h"

#include "core/common/AtomicFile.h"

ChannelListDownload::ChannelListDownload(BoxTransport& transport, BoxApi::AddressSource address,
                                         Options options, QObject* parent, FamilyRef family)
    : QObject(parent), m_options(std::move(options)), m_api(transport, std::move(address), nullptr, family)
{}

void ChannelListDownload::start()
{
    m_api.pingTwice([this](const Reachability& network) {
        if (!network.reachable) {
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
    m_api.cancel();
    m_plan.reset();
}

void ChannelListDownload::next()
{
    const std::optional<BoxRequest> request = m_plan->next(m_reporter);
    if (!request) {
        finish();
        return;
    }
    m_api.send(*request, [this](const BoxReply& reply) {
        const QString problem = m_plan->answer(reply, m_reporter);
        if (!problem.isEmpty()) {
            m_plan.reset();
            Q_EMIT failed(problem);
            return;
        }
        next();
    });
}

void ChannelListDownload::finish()
{
    const QByteArray file = m_plan->file(m_reporter);
    const int channels = m_plan->channels();
    m_plan.reset();
    QString error;
    if (!writeFileAtomically({m_options.channelsPath, file}, &error)) {
        Q_EMIT failed(QStringLiteral("The channel list could not be written: %1").arg(error));
        return;
    }
    Q_EMIT finished(channels);
}

#include "core/epg/GuideFetcher.h"

#include "core/common/Cp1252.h"
#include "core/system/Clock.h"

GuideFetcher::GuideFetcher(BoxTransport& transport, BoxApi::AddressSource address, FamilyRef family,
                           const Clock& clock, QObject* parent)
    : QObject(parent), m_api(transport, std::move(address), nullptr, family), m_clock(clock)
{
    m_poll.setParent(this);
    m_poll.setObjectName(QStringLiteral("Timer2"));
    m_poll.setInterval(1000);
    connect(&m_poll, &QTimer::timeout, this, &GuideFetcher::tick);
}

GuideFetcher::~GuideFetcher()
{
    if (m_reader.joinable())
        m_reader.join();
}

void GuideFetcher::start(const ChannelKey& key, const QString& channelName)
{
    stop();
    m_key = key;
    m_channelName = channelName;
    m_reply.clear();
    m_poll.start();
}

void GuideFetcher::stop()
{
    ++m_round;
    m_api.cancel();
    m_poll.stop();
}

void GuideFetcher::tick()
{
    if (m_api.busy())
        return; // the last request is still out
    m_api.guide(m_key, [this](const BoxReply& reply) { replied(reply); });
}

void GuideFetcher::replied(const BoxReply& reply)
{
    // A failed request counts as an empty reply: no guide, and no more asking.
    const QByteArray body = reply.ok() ? reply.body : QByteArray();
    if (m_api.family().guideNotReady(body))
        return; // asked again next second
    m_reply = Cp1252::toUnicode(body);
    m_poll.stop();

    // A reading takes milliseconds and a guide comes at most once a second: the last one has
    // long ended.
    if (m_reader.joinable())
        m_reader.join();
    m_reader = std::thread([this, body, round = m_round, &family = m_api.family()] {
        m_readings.post([this, round, guide = family.readGuide(body)] {
            if (round == m_round)
                show(guide);
        });
    });
}

void GuideFetcher::show(const EpgReply& guide)
{
    if (guide.events.empty())
        return;
    const EpgEvent& now = guide.events.front();
    Q_EMIT titleChanged(m_channelName + QStringLiteral(" (") + now.nameShown() +
                        QStringLiteral(") - Orvane"));
    Q_EMIT eventChanged(now.nameShown());
    Q_EMIT descriptionChanged(now.descriptionShown());
    QString text;
    const int offset = m_clock.utcOffsetSeconds();
    for (const EpgEvent& event : guide.events)
        text += guideBlock(event, localStartTime(event.startTime, offset));
    Q_EMIT textChanged(text);
}

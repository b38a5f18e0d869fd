#include "core/box/BoxApi.h"

#include "core/box/PingStatus.h"
#include "core/common/PercentEncoding.h"

#include <memory>

BoxApi::BoxApi(BoxTransport& transport, AddressSource address, QObject* parent, const ReceiverFamily& family)
    : QObject(parent), m_transport(transport), m_address(std::move(address)), m_family(family)
{}

BoxApi::~BoxApi()
{
    cancel();
}

void BoxApi::get(const QByteArray& url, qsizetype limit, Done done, BoxTransport::Redirects redirects)
{
    auto ticket = std::make_shared<BoxTransport::Ticket>();
    *ticket = m_transport.get(url, limit, redirects, this,
                              [this, ticket, done = std::move(done)](const BoxReply& reply) {
                                  m_outstanding.remove(*ticket);
                                  if (done)
                                      done(reply);
                              });
    m_outstanding.insert(*ticket);
}

void BoxApi::send(const BoxRequest& request, Done done)
{
    get(m_address().web(request.pathAndQuery), request.replyLimit, std::move(done));
}

bool BoxApi::zapTo(const ChannelKey& key, Done done)
{
    const std::optional<BoxRequest> zap = m_family.zap(key);
    if (zap)
        send(*zap, std::move(done));
    return zap.has_value();
}

void BoxApi::programmeMap(Done done)
{
    send(m_family.programmeMap(), std::move(done));
}

void BoxApi::guide(const ChannelKey& key, Done done)
{
    send(m_family.guide(key), std::move(done));
}

void BoxApi::services(const QByteArray& reference, Done done)
{
    send(m_family.services(reference), std::move(done));
}

void BoxApi::listDirectory(const QByteArray& path, Done done)
{
    send(m_family.directory(path), std::move(done));
}

void BoxApi::userCommand(const QString& request, Done done)
{
    const QByteArray url = request.startsWith(QLatin1String("http"))
                               ? percentEncode(request)
                               : m_address().web(percentEncode(request));
    get(url, PageReplyLimit, std::move(done), BoxTransport::Redirects::Followed);
}

void BoxApi::version(Done done)
{
    send(m_family.version(), std::move(done));
}

void BoxApi::pingTwice(std::function<void(const Reachability&)> done)
{
    const QString host = m_address().host;
    auto first = std::make_shared<BoxTransport::Ticket>();
    *first = m_transport.ping(host, this, [this, first](int) { m_outstanding.remove(*first); });
    m_outstanding.insert(*first);
    auto second = std::make_shared<BoxTransport::Ticket>();
    *second = m_transport.ping(host, this, [this, second, done = std::move(done)](int status) {
        m_outstanding.remove(*second);
        done(reachabilityOf(status));
    });
    m_outstanding.insert(*second);
}

void BoxApi::cancel()
{
    const auto outstanding = std::exchange(m_outstanding, {});
    for (const BoxTransport::Ticket ticket : outstanding)
        m_transport.cancel(ticket);
}

#include "core/box/BoxApi.h"

#include "core/box/PingStatus.h"
#include "core/common/PercentEncoding.h"

#include <memory>

namespace {

// A reference or path as a query value: what may not stand in an address, and the two marks the
// receiver would take for the end of the value.
QByteArray queryValue(const QByteArray& bytes)
{
    return percentEncode(bytes, "&#");
}

} // namespace

BoxApi::BoxApi(BoxTransport& transport, AddressSource address, QObject* parent)
    : QObject(parent), m_transport(transport), m_address(std::move(address))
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

void BoxApi::zapTo(const QByteArray& reference, Done done)
{
    get(m_address().web("cgi-bin/zapTo?path=" + queryValue(reference)), PageLimit, std::move(done));
}

void BoxApi::programmeMap(Done done)
{
    get(m_address().web("cgi-bin/getPMT"), PageLimit, std::move(done));
}

void BoxApi::guide(Done done)
{
    get(m_address().web("cgi-bin/getEIT"), PageLimit, std::move(done));
}

void BoxApi::services(const QByteArray& reference, Done done)
{
    get(m_address().web("cgi-bin/getServices?ref=" + queryValue(reference)), ListLimit, std::move(done));
}

void BoxApi::listDirectory(const QByteArray& path, Done done)
{
    // The whole query is the path, taken as it stands: the receiver does not unescape it for this
    // page, so an "&" goes as it is ("#" would end the address).
    get(m_address().web("cgi-bin/ls?" + percentEncode(path, "#")), PageLimit, std::move(done));
}

void BoxApi::userCommand(const QString& request, Done done)
{
    const QByteArray url = request.startsWith(QLatin1String("http"))
                               ? percentEncode(request)
                               : m_address().web(percentEncode(request));
    get(url, PageLimit, std::move(done), BoxTransport::Redirects::Followed);
}

void BoxApi::version(Done done)
{
    get(m_address().web("version"), PageLimit, std::move(done));
}

void BoxApi::pingTwice(std::function<void(const QString& statusText)> done)
{
    const QString host = m_address().host;
    auto first = std::make_shared<BoxTransport::Ticket>();
    *first = m_transport.ping(host, this, [this, first](int) { m_outstanding.remove(*first); });
    m_outstanding.insert(*first);
    auto second = std::make_shared<BoxTransport::Ticket>();
    *second = m_transport.ping(host, this, [this, second, done = std::move(done)](int status) {
        m_outstanding.remove(*second);
        done(pingStatusText(status));
    });
    m_outstanding.insert(*second);
}

void BoxApi::cancel()
{
    const auto outstanding = std::exchange(m_outstanding, {});
    for (const BoxTransport::Ticket ticket : outstanding)
        m_transport.cancel(ticket);
}

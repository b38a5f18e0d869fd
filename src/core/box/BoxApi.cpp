/*
 * Turns the family's typed requests into HTTP sends through BoxTransport. Each pending ticket is
 * kept in m_outstanding, so cancel() can withdraw it and busy() can report it. cancel() bumps
 * m_round, and family waits queued earlier compare their captured round and drop out. A reply with
 * status 412 makes the family forget what it settled.
 */
#include "core/box/BoxApi.h"

#include "core/box/PingStatus.h"
#include "core/common/PercentEncoding.h"

#include <memory>

namespace {
constexpr int kSessionExpired = 412; // the Dreambox web interface no longer knows the session id
}

BoxApi::BoxApi(BoxTransport& transport, AddressSource address, QObject* parent, FamilyRef family)
    : QObject(parent), m_transport(transport), m_address(std::move(address)), m_family(family)
{}

BoxApi::~BoxApi()
{
    // Cancelling here withdraws every handler still out, since each one captures this.
    cancel();
}

void BoxApi::whenFamilyKnown(std::function<void()> then)
{
    ++m_familyWaits;
    // A wait from before a cancel() returns without running then. It also leaves m_familyWaits
    // alone, because cancel() already zeroed it.
    m_family.whenKnown(this, [this, round = m_round, then = std::move(then)] {
        if (round != m_round)
            return;
        --m_familyWaits;
        then();
    });
}

void BoxApi::transmit(const HttpRequest& request, Done done)
{
    // The ticket is shared with the handler because it exists only once send() returns. The
    // handler takes it off m_outstanding when the answer comes.
    auto ticket = std::make_shared<BoxTransport::Ticket>();
    *ticket = m_transport.send(request, this, [this, ticket, done = std::move(done)](const BoxReply& reply) {
        m_outstanding.remove(*ticket);
        if (reply.status == kSessionExpired)
            m_family.forget();
        if (done)
            done(reply);
    });
    m_outstanding.insert(*ticket);
}

void BoxApi::send(const BoxRequest& request, Done done)
{
    transmit({m_address().web(request.pathAndQuery), request.replyLimit, request.form}, std::move(done));
}

void BoxApi::sendInTurn(std::vector<BoxRequest> requests, size_t index, Done done)
{
    // Copied because the vector is moved into the handler on the next line.
    const BoxRequest request = requests[index];
    send(request,
         [this, requests = std::move(requests), index, done = std::move(done)](const BoxReply& reply) {
             // Each request goes out only after the previous one answered, and only the last
             // answer reaches done. For three requests, index 0, then 1, then 2 are sent, and the
             // reply to 2 is passed on.
             if (index + 1 < requests.size())
                 sendInTurn(requests, index + 1, done);
             else if (done)
                 done(reply);
         });
}

bool BoxApi::zapTo(const ChannelKey& key, Done done)
{
    std::vector<BoxRequest> requests = family().zap(key);
    if (requests.empty())
        return false;
    sendInTurn(std::move(requests), 0, std::move(done));
    return true;
}

void BoxApi::programmeMap(Done done)
{
    send(family().programmeMap(), std::move(done));
}

void BoxApi::guide(const ChannelKey& key, Done done)
{
    send(family().guide(key), std::move(done));
}

void BoxApi::services(const QByteArray& reference, Done done)
{
    send(family().services(reference), std::move(done));
}

void BoxApi::listDirectory(const QByteArray& path, Done done)
{
    send(family().directory(QString::fromUtf8(path)), std::move(done));
}

void BoxApi::userCommand(const QString& request, Done done)
{
    // A User command's target may redirect: the answer at its end counts.
    if (request.startsWith(QLatin1String("http"))) {
        // A complete address is percent-encoded and sent without the receiver's address or the
        // family's words, with no form.
        transmit({percentEncode(request), PageReplyLimit, std::nullopt, Redirects::Followed},
                 std::move(done));
        return;
    }
    const BoxRequest command = family().userCommand(request).request;
    transmit({m_address().web(command.pathAndQuery), command.replyLimit, command.form, Redirects::Followed},
             std::move(done));
}

void BoxApi::version(Done done)
{
    send(family().version(), std::move(done));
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
    ++m_round;
    m_familyWaits = 0;
    // The set is swapped out before the cancels go out, so busy() reads false afterwards and the
    // loop works on its own copy.
    const auto outstanding = std::exchange(m_outstanding, {});
    for (const BoxTransport::Ticket ticket : outstanding)
        m_transport.cancel(ticket);
}

#pragma once

#include "core/box/BoxReply.h"

#include <QObject>
#include <functional>
#include <optional>

// The receiver's own pages never redirect (a redirect there fails like any other error page);
// the address of a User command may, and is then followed over HTTP and HTTPS, a few times,
// without the receiver's login going to another host.
enum class Redirects
{
    Refused,
    Followed,
};

// One HTTP request: a GET, or a POST of a form when it carries one.
struct HttpRequest
{
    QByteArray url;                 // a complete address in its encoded form
    qsizetype maxBytes = 0;         // a body above this fails the request
    std::optional<QByteArray> form; // application/x-www-form-urlencoded; none: a GET
    Redirects redirects = Redirects::Refused;
};

// The way to the receiver: HTTP requests and ICMP echoes, carried out off the window's thread one at
// a time in the order they were asked for, so requests never overlap. Each answer comes back
// later on the asking thread, through its handler, while the context object lives; a cancelled
// request is never answered (never sent when still queued, abandoned when under way).
class BoxTransport
{
public:
    using Ticket = quint64;
    using Redirects = ::Redirects;
    static constexpr int MaxRedirects = 5;
    using ReplyHandler = std::function<void(const BoxReply&)>;
    using PingHandler = std::function<void(int status)>;

    virtual ~BoxTransport() = default;

    virtual Ticket send(const HttpRequest& request, QObject* context, ReplyHandler done) = 0;
    Ticket get(const QByteArray& url, qsizetype maxBytes, QObject* context, ReplyHandler done)
    {
        return send({url, maxBytes, std::nullopt}, context, std::move(done));
    }
    // One echo request; the status as the platform's ICMP functions give it (see PingStatus).
    virtual Ticket ping(const QString& host, QObject* context, PingHandler done) = 0;
    virtual void cancel(Ticket ticket) = 0;

    // True when the system has no network over which the receiver could be reached.
    virtual bool systemOffline() const = 0;
};

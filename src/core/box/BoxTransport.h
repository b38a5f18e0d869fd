#pragma once

#include "core/box/BoxReply.h"

#include <QObject>
#include <functional>

// The way to the receiver: HTTP GETs and ICMP echoes, carried out off the window's thread one at
// a time in the order they were asked for, so requests never overlap. Each answer comes back
// later on the asking thread, through its handler, while the context object lives; a cancelled
// request is never answered (never sent when still queued, abandoned when under way).
class BoxTransport
{
public:
    using Ticket = quint64;
    // The receiver's own pages never redirect (a redirect there fails like any other error page);
    // the address of a User command may, and is then followed over HTTP and HTTPS, a few times,
    // without the receiver's login going to another host.
    enum class Redirects
    {
        Refused,
        Followed,
    };
    static constexpr int MaxRedirects = 5;
    using ReplyHandler = std::function<void(const BoxReply&)>;
    using PingHandler = std::function<void(int status)>;

    virtual ~BoxTransport() = default;

    // url is a complete address in its encoded form; a body above maxBytes fails the request.
    virtual Ticket get(const QByteArray& url, qsizetype maxBytes, Redirects redirects, QObject* context,
                       ReplyHandler done) = 0;
    // One echo request; the status as the platform's ICMP functions give it (see PingStatus).
    virtual Ticket ping(const QString& host, QObject* context, PingHandler done) = 0;
    virtual void cancel(Ticket ticket) = 0;

    // True when the system has no network over which the receiver could be reached.
    virtual bool systemOffline() const = 0;
};

#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Fetches a page of the receiver's web interface (or any http address) with a GET and returns
// the body, one byte per character; empty when the address cannot be reached. Credentials in
// the address are sent as Basic authorisation; the HTTP status is not looked at.
struct HttpReply
{
    int status = 200;
    QByteArray body;
};

class UrlFetcher
{
public:
    virtual ~UrlFetcher() = default;
    // The reply, or nothing when none came (no connection, time-out, broken transfer).
    virtual std::optional<HttpReply> fetch(const QString& url) = 0;
    // Just the body, empty when no reply came.
    QByteArray get(const QString& url)
    {
        const auto reply = fetch(url);
        return reply ? reply->body : QByteArray();
    }
};

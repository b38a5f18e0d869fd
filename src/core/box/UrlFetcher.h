#pragma once

#include <QByteArray>
#include <QString>

// Fetches a page of the receiver's web interface (or any http address) with a GET and returns
// the body, one byte per character; empty when the address cannot be reached. Credentials in
// the address are sent as Basic authorisation; the HTTP status is not looked at.
class UrlFetcher
{
public:
    virtual ~UrlFetcher() = default;
    virtual QByteArray get(const QString& url) = 0;
};

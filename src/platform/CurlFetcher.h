#pragma once

#include "core/box/BoxTransport.h"
#include "core/box/ServiceProbe.h"

#include <atomic>

typedef void CURL;
typedef void CURLM;

// HTTP GET and form POST over libcurl for one thread at a time, and the probes of the connection
// check (a bare TCP connection, an FTP login). Credentials in the address go out as Basic
// authorisation, caches are bypassed, only http and https are spoken, redirects are followed only
// when asked for (up to BoxTransport::MaxRedirects, never with the credentials to another host),
// every request is bounded in time and in size, and a request under way can be abandoned at once
// from another thread. Addresses (they hold the password) are never logged.
class CurlFetcher
{
public:
    static constexpr long ConnectTimeoutMs = 5000;
    static constexpr long TotalTimeoutMs = 20000;

    explicit CurlFetcher(long connectTimeoutMs = ConnectTimeoutMs, long totalTimeoutMs = TotalTimeoutMs);
    ~CurlFetcher();
    CurlFetcher(const CurlFetcher&) = delete;
    CurlFetcher& operator=(const CurlFetcher&) = delete;

    BoxReply fetch(const HttpRequest& request);
    ProbeResult connectTo(const QString& host, quint16 port);
    ProbeResult ftpLogin(const QString& host, quint16 port, const QString& user, const QString& password);

    // Any thread: the request under way returns at once, and so does the next one until rearm().
    void abort();
    void rearm() { m_aborted = false; }

private:
    void setCommonOptions(CURL* curl) const;

    CURLM* m_multi;
    CURL* m_easy;
    long m_connectTimeoutMs;
    long m_totalTimeoutMs;
    std::atomic<bool> m_aborted = false;
};

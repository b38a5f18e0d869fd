#pragma once

#include "box/UrlFetcher.h"

// GET over libcurl. Credentials in the address go out as Basic authorisation, caches are
// bypassed, and every request is bounded in time so a receiver that stops answering cannot
// hang the window. Addresses (they hold the password) are never logged.
class CurlFetcher : public UrlFetcher
{
public:
    explicit CurlFetcher(long connectTimeoutMs = ConnectTimeoutMs, long totalTimeoutMs = TotalTimeoutMs);
    ~CurlFetcher() override;
    CurlFetcher(const CurlFetcher&) = delete;
    CurlFetcher& operator=(const CurlFetcher&) = delete;

    std::optional<HttpReply> fetch(const QString& url) override;

    static constexpr long ConnectTimeoutMs = 5000;
    static constexpr long TotalTimeoutMs = 20000;

private:
    void* m_curl; // CURL*, kept so connections can be reused
    long m_connectTimeoutMs;
    long m_totalTimeoutMs;
};

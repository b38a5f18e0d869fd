#include "CurlFetcher.h"

#include "common/PercentEncoding.h"

#include <curl/curl.h>

namespace {

size_t appendBody(char* data, size_t size, size_t count, void* body)
{
    static_cast<QByteArray*>(body)->append(data, qsizetype(size * count));
    return size * count;
}

} // namespace

CurlFetcher::CurlFetcher(long connectTimeoutMs, long totalTimeoutMs)
    : m_connectTimeoutMs(connectTimeoutMs), m_totalTimeoutMs(totalTimeoutMs)
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
    m_curl = curl_easy_init();
}

CurlFetcher::~CurlFetcher()
{
    curl_easy_cleanup(static_cast<CURL*>(m_curl));
    curl_global_cleanup();
}

std::optional<HttpReply> CurlFetcher::fetch(const QString& url)
{
    auto* curl = static_cast<CURL*>(m_curl);
    if (!curl)
        return std::nullopt;
    curl_easy_reset(curl);
    const QByteArray address = percentEncode(url);
    QByteArray body;
    curl_slist* headers = curl_slist_append(nullptr, "Cache-Control: no-cache");
    headers = curl_slist_append(headers, "Pragma: no-cache");

    curl_easy_setopt(curl, CURLOPT_URL, address.constData());
    curl_easy_setopt(curl, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC));
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "RequestGET");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, m_connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, m_totalTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // The receiver lives on the local network: never send its requests through a proxy.
    curl_easy_setopt(curl, CURLOPT_NOPROXY,
                     "localhost,127.0.0.0/8,::1,10.0.0.0/8,172.16.0.0/12,192.168.0.0/16");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);

    const CURLcode result = curl_easy_perform(curl);
    curl_slist_free_all(headers);
    if (result != CURLE_OK)
        return std::nullopt;
    body.removeIf([](char c) { return c == '\0'; });
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    return HttpReply{int(status), body};
}

/*
 * Carries out HTTP requests and two kinds of probe with libcurl, driving every transfer through
 * one multi handle so that another thread can wake it and have it abandoned. fetch reuses one easy
 * handle, reset for each request, while each probe gets a fresh handle that is closed when it
 * ends. perform runs a transfer, waiting at most a second at a time and checking the abort flag
 * between waits. Probe codes become ProbeResult outcomes, and fetch codes become BoxReply values.
 */
#include "platform/CurlFetcher.h"

#include "core/common/PercentEncoding.h"

#include <cerrno>
#include <curl/curl.h>

namespace {

struct Body
{
    QByteArray bytes;
    qsizetype limit;
    bool tooLarge = false;
};

// The libcurl write callback. Returning 0 instead of size*count makes libcurl end the transfer
// with an error, and tooLarge lets fetch report that as too large rather than as no answer. For
// example, with a limit of 1000 and 900 bytes held, a chunk of 200 makes 1100, so the transfer
// stops.
size_t appendBody(char* data, size_t size, size_t count, void* target)
{
    auto* body = static_cast<Body*>(target);
    const auto n = qsizetype(size) * qsizetype(count);
    if (body->bytes.size() + n > body->limit) {
        body->tooLarge = true;
        return 0; // ends the transfer
    }
    body->bytes.append(data, n);
    return size_t(n);
}

// The receiver lives on the local network: its requests never go through a proxy.
constexpr const char* kLocalNetworks = "localhost,127.0.0.0/8,::1,10.0.0.0/8,172.16.0.0/12,192.168.0.0/16";

// A handle of its own for each probe, so that its connection is closed when the probe ends.
struct EasyHandle
{
    EasyHandle() = default;
    Q_DISABLE_COPY_MOVE(EasyHandle)
    ~EasyHandle() { curl_easy_cleanup(curl); }

    CURL* curl = curl_easy_init();
};

// Only ECONNREFUSED from the system counts as Refused; other failures to connect, such as an
// unreachable host, count as no answer. Unlisted codes give Failed with libcurl's own message.
ProbeResult probeResult(CURL* curl, CURLcode code)
{
    using Outcome = ProbeResult::Outcome;
    switch (code) {
    case CURLE_OK:
        return {Outcome::Accepted, {}};
    case CURLE_LOGIN_DENIED:
        return {Outcome::LoginRefused, {}};
    case CURLE_OPERATION_TIMEDOUT:
        return {Outcome::NoAnswer, {}};
    case CURLE_COULDNT_CONNECT: {
        long error = 0;
        curl_easy_getinfo(curl, CURLINFO_OS_ERRNO, &error);
        return {error == ECONNREFUSED ? Outcome::Refused : Outcome::NoAnswer, {}};
    }
    default:
        return {Outcome::Failed, QString::fromUtf8(curl_easy_strerror(code))};
    }
}

QByteArray serviceUrl(const char* scheme, const QString& host, quint16 port)
{
    return QByteArray(scheme) + "://" + percentEncode(host) + ':' + QByteArray::number(port) + '/';
}

// Runs the transfer until it ends or is aborted.
CURLcode perform(CURLM* multi, CURL* curl, const std::atomic<bool>& aborted)
{
    // Each pass drives the transfer and reads the finished messages. While the transfer still
    // runs, curl_multi_poll waits up to 1000 ms or until abort's wakeup. An abort leaves the loop
    // with CURLE_OK, so callers must look at the flag themselves.
    curl_multi_add_handle(multi, curl);
    CURLcode result = CURLE_OK;
    for (bool done = false; !done && !aborted;) {
        int running = 0;
        curl_multi_perform(multi, &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg == CURLMSG_DONE) {
                result = message->data.result;
                done = true;
            }
        }
        if (!done && running > 0)
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        else if (!done)
            done = true;
    }
    // The handle is removed on every way out, so the multi handle is free for the next transfer
    // and a probe's handle can be cleaned up.
    curl_multi_remove_handle(multi, curl);
    return result;
}

struct HeaderList
{
    HeaderList() = default;
    Q_DISABLE_COPY_MOVE(HeaderList)
    ~HeaderList() { curl_slist_free_all(list); }

    curl_slist* list = nullptr;
};

} // namespace

CurlFetcher::CurlFetcher(long connectTimeoutMs, long totalTimeoutMs)
    : m_connectTimeoutMs(connectTimeoutMs), m_totalTimeoutMs(totalTimeoutMs)
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
    m_multi = curl_multi_init();
    m_easy = curl_easy_init();
}

CurlFetcher::~CurlFetcher()
{
    curl_easy_cleanup(m_easy);
    curl_multi_cleanup(m_multi);
    curl_global_cleanup();
}

void CurlFetcher::abort()
{
    // The flag is set before the wakeup, so the loop sees it as soon as the poll returns.
    m_aborted = true;
    curl_multi_wakeup(m_multi);
}

void CurlFetcher::setCommonOptions(CURL* curl) const
{
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, m_connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, m_totalTimeoutMs);
    // Keeps libcurl from using signals for its timeouts, since it runs on a worker thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_NOPROXY, kLocalNetworks);
}

ProbeResult CurlFetcher::connectTo(const QString& host, quint16 port)
{
    const EasyHandle easy;
    if (!m_multi || !easy.curl)
        return {ProbeResult::Outcome::Failed, QStringLiteral("no network library")};
    curl_easy_setopt(easy.curl, CURLOPT_URL, serviceUrl("http", host, port).constData());
    curl_easy_setopt(easy.curl, CURLOPT_PROTOCOLS_STR, "http");
    // Only the connection is made and no request is sent, so CURLE_OK means the port accepted it.
    curl_easy_setopt(easy.curl, CURLOPT_CONNECT_ONLY, 1L);
    setCommonOptions(easy.curl);
    return probeResult(easy.curl, perform(m_multi, easy.curl, m_aborted));
}

ProbeResult CurlFetcher::ftpLogin(const QString& host, quint16 port, const QString& user,
                                  const QString& password)
{
    const EasyHandle easy;
    if (!m_multi || !easy.curl)
        return {ProbeResult::Outcome::Failed, QStringLiteral("no network library")};
    curl_easy_setopt(easy.curl, CURLOPT_URL, serviceUrl("ftp", host, port).constData());
    curl_easy_setopt(easy.curl, CURLOPT_PROTOCOLS_STR, "ftp");
    // libcurl copies string options, so the temporary UTF-8 bytes need not outlive this call.
    curl_easy_setopt(easy.curl, CURLOPT_USERNAME, user.toUtf8().constData());
    curl_easy_setopt(easy.curl, CURLOPT_PASSWORD, password.toUtf8().constData());
    curl_easy_setopt(easy.curl, CURLOPT_NOBODY, 1L); // the login, and no listing
    setCommonOptions(easy.curl);
    return probeResult(easy.curl, perform(m_multi, easy.curl, m_aborted));
}

BoxReply CurlFetcher::fetch(const HttpRequest& request)
{
    const qsizetype maxBytes = request.maxBytes;
    if (!m_multi || !m_easy)
        return BoxReply::noAnswer();
    CURL* curl = m_easy;
    // Clears the options of the previous request, such as a form or redirects, while libcurl keeps
    // its caches of connections.
    curl_easy_reset(curl);
    Body body{{}, maxBytes};
    HeaderList headers;
    headers.list = curl_slist_append(headers.list, "Cache-Control: no-cache");
    headers.list = curl_slist_append(headers.list, "Pragma: no-cache");

    curl_easy_setopt(curl, CURLOPT_URL, request.url.constData());
    if (request.form) {
        // libcurl sends it with the content type of a form.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.form->size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.form->constData());
    }
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC));
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "RequestGET");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.list);
    // This rejects bodies whose size is announced in advance; appendBody catches the ones whose
    // size is not.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(maxBytes));
    setCommonOptions(curl);
    if (request.redirects == Redirects::Followed) {
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, long(BoxTransport::MaxRedirects));
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_UNRESTRICTED_AUTH, 0L); // the login stays with the first host
    }
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);

    const CURLcode result = perform(m_multi, curl, m_aborted);

    // After an abort, the reply is no answer, whatever libcurl returned.
    if (m_aborted)
        return BoxReply::noAnswer();
    if (body.tooLarge || result == CURLE_FILESIZE_EXCEEDED)
        return BoxReply::tooLarge(maxBytes);
    if (result == CURLE_TOO_MANY_REDIRECTS)
        return {0,
                {},
                QStringLiteral("The address redirected more than %1 times.").arg(BoxTransport::MaxRedirects),
                {}};
    if (result == CURLE_UNSUPPORTED_PROTOCOL)
        return {0, {}, QStringLiteral("The address is, or redirected to, neither HTTP nor HTTPS."), {}};
    // Other failures, timeouts and refused connections among them, count as no answer.
    if (result != CURLE_OK)
        return BoxReply::noAnswer();
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    // NUL bytes are dropped from the body before it is handed on.
    body.bytes.removeIf([](char c) { return c == '\0'; });
    return BoxReply::answered(int(status), std::move(body.bytes));
}

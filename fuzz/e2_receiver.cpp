// The receiver's pages about itself and its state, each reading the whole input: web/deviceinfo,
// web/about, web/getcurrent, web/powerstate, web/session and the simple result of web/zap and
// web/message; and the answer to the detection request with the input as its body.
//
// A reply is at most one kind of page, and a page that reads is nested no deeper than the reader
// allows. A page that does not read gives an error and no half-read value. PIDs are 13-bit and
// stream ids 16-bit values or none; a current service's reference reads back as itself; names
// are as shown (trimmed, no C1 control characters), and the service name, escaped once more as
// the receiver does, unescapes to itself. Detection takes a deviceinfo page that reads for the
// web interface it names and any other 200 for no receiver; every 401 wants a login.
#include "FuzzInput.h"
#include "core/enigma2/ControlReplies.h"
#include "core/enigma2/ReceiverInfo.h"

#include <algorithm>

using namespace Enigma2;

namespace {

// Elements below the page's own, counted from it; the reader refuses deeper pages.
constexpr int kDeepest = 32;

int depthOf(const XmlElement& element)
{
    int deepest = 0;
    for (const XmlElement& child : element.children)
        deepest = std::max(deepest, depthOf(child));
    return deepest + 1;
}

bool shown(const QString& text)
{
    return text == text.trimmed() && std::none_of(text.cbegin(), text.cend(), [](QChar c) {
               return c.unicode() >= 0x80 && c.unicode() <= 0x9F;
           });
}

QString escapedOnce(const QString& text)
{
    return QString(text)
        .replace(u'&', QLatin1String("&amp;"))
        .replace(u'<', QLatin1String("&lt;"))
        .replace(u'>', QLatin1String("&gt;"))
        .replace(u'"', QLatin1String("&quot;"))
        .replace(u'\'', QLatin1String("&#39;"));
}

void checkService(const CurrentService& service)
{
    for (const std::optional<int>& pid :
         {service.videoPid, service.audioPid, service.pcrPid, service.pmtPid, service.teletextPid})
        FUZZ_CHECK(!pid || (*pid >= 0 && *pid <= 0x1FFF));
    for (const std::optional<int>& id : {service.tsid, service.onid, service.sid})
        FUZZ_CHECK(!id || (*id >= 0 && *id <= 0xFFFF));
    if (service.reference)
        FUZZ_CHECK(ServiceReference::parse(service.reference->text()) == service.reference);
    FUZZ_CHECK(shown(service.name) && shown(service.provider));
    FUZZ_CHECK(htmlUnescape(escapedOnce(service.name)) == service.name);
}

void checkReceiver(const ReceiverInfo& info)
{
    FUZZ_CHECK(shown(info.model) && shown(info.webInterfaceVersion) && shown(info.imageVersion));
    for (const Tuner& tuner : info.tuners)
        FUZZ_CHECK(shown(tuner.name) && shown(tuner.model));
}

template <typename T> bool failsCleanly(const Parsed<T>& parsed)
{
    return parsed.ok() || !parsed.error.isEmpty();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray reply = inputBytes(data, size);
    const Parsed<ReceiverInfo> device = parseDeviceInfo(reply);
    FUZZ_CHECK(failsCleanly(device));
    if (device.ok())
        checkReceiver(device.value);
    const Parsed<About> about = parseAbout(reply);
    FUZZ_CHECK(failsCleanly(about));
    if (about.ok()) {
        checkReceiver(about.value.receiver);
        checkService(about.value.service);
    }
    const Parsed<CurrentService> current = parseCurrentService(reply);
    FUZZ_CHECK(failsCleanly(current));
    if (current.ok())
        checkService(current.value);
    else
        FUZZ_CHECK(!current.value.reference && current.value.name.isEmpty() && current.value.events.empty());
    const Parsed<bool> standby = parsePowerState(reply);
    FUZZ_CHECK(failsCleanly(standby) && (standby.ok() || !standby.value));
    const Parsed<QString> session = parseSessionId(reply);
    FUZZ_CHECK(session.ok() ? !session.value.isEmpty() && session.value == session.value.trimmed()
                            : session.value.isEmpty());
    const Parsed<SimpleResult> result = parseSimpleResult(reply);
    FUZZ_CHECK(result.ok() ? shown(result.value.text) : !result.value.state && result.value.text.isEmpty());

    const std::pair<bool, const char*> pages[] = {
        {device.ok(), "e2deviceinfo"},
        {about.ok(), "e2abouts"},
        {current.ok(), "e2currentserviceinformation"},
        {standby.ok(), "e2powerstate"},
        {session.ok(), "e2sessionid"},
        {result.ok(), "e2simplexmlresult"},
    };
    FUZZ_CHECK(
        std::count_if(std::begin(pages), std::end(pages), [](const auto& page) { return page.first; }) <= 1);
    for (const auto& [read, root] : pages) {
        if (read) {
            const Parsed<XmlElement> page = readXmlPage(reply, QLatin1StringView(root));
            FUZZ_CHECK(page.ok() && depthOf(page.value) <= kDeepest);
        }
    }

    const Detection detected = detectReceiver(200, reply);
    const ReceiverKind expected = !device.ok() ? ReceiverKind::Unknown
                                  : device.value.webInterface() == WebInterface::OpenWebif
                                      ? ReceiverKind::OpenWebif
                                      : ReceiverKind::DreamboxWebInterface;
    FUZZ_CHECK(detected.kind == expected && !detected.needsLogin);
    for (const QString& realm : {QString(), QStringLiteral("OpenWebif"), QStringLiteral("x")})
        FUZZ_CHECK(detectReceiver(401, reply, realm).needsLogin);
    detectReceiver(404, reply);
    return 0;
}

/*
 * Reads the receiver's getcurrent, deviceinfo and about pages into CurrentService, ReceiverInfo
 * and About. serviceOf and receiverOf each fill their value from one element. parseAbout runs both
 * on the same e2about element. parseCurrentService runs serviceOf on e2service and then appends
 * the e2event children through eventOf. Every parser first checks the page root through
 * readXmlPage and passes its error on unchanged.
 */
#include "core/enigma2/ReceiverInfo.h"

namespace Enigma2 {

namespace {

using V = QLatin1StringView;

// A decimal value up to `largest`; empty for "N/A", garbage and anything larger.
std::optional<int> idOf(const XmlElement& element, QLatin1StringView name, int largest)
{
    // The value is read as decimal. For a PID limit of 0x1FFF, "8191" is kept, while "8192", "-1",
    // "N/A" and "0x10" all give an empty result.
    bool ok = false;
    const int value = element.value(name).toInt(&ok);
    if (!ok || value < 0 || value > largest)
        return std::nullopt;
    return value;
}

// The fields getcurrent's e2service and about's e2about share: the receiver fills both from the
// same function.
CurrentService serviceOf(const XmlElement& element)
{
    constexpr int kLargestPid = 0x1FFF;
    constexpr int kLargestId = 0xFFFF;
    CurrentService service;
    // The reference is trimmed and percent-decoded once, as UTF-8, before it is parsed. If it
    // still does not parse, reference stays empty while every other field is filled.
    const QString quoted = element.rawValue(V("e2servicereference")).trimmed();
    service.reference =
        ServiceReference::parse(QString::fromUtf8(QByteArray::fromPercentEncoding(quoted.toUtf8())));
    service.name = cleanText(htmlUnescape(element.value(V("e2servicename"))));
    service.provider = element.value(V("e2providername"));
    // e2providername is used first, and e2serviceprovider only when that one is empty.
    if (service.provider.isEmpty())
        service.provider = element.value(V("e2serviceprovider"));
    // numberOf gives 0 for non-numbers, so an unknown size reads as 0 by 0.
    service.videoWidth = int(numberOf(element.value(V("e2videowidth"))));
    service.videoHeight = int(numberOf(element.value(V("e2videoheight"))));
    service.wideScreen = isTrue(element.value(V("e2iswidescreen")));
    service.videoPid = idOf(element, V("e2vpid"), kLargestPid);
    service.audioPid = idOf(element, V("e2apid"), kLargestPid);
    service.pcrPid = idOf(element, V("e2pcrpid"), kLargestPid);
    service.pmtPid = idOf(element, V("e2pmtpid"), kLargestPid);
    service.teletextPid = idOf(element, V("e2txtpid"), kLargestPid);
    service.tsid = idOf(element, V("e2tsid"), kLargestId);
    service.onid = idOf(element, V("e2onid"), kLargestId);
    service.sid = idOf(element, V("e2sid"), kLargestId);
    return service;
}

ReceiverInfo receiverOf(const XmlElement& element)
{
    ReceiverInfo info;
    // e2devicename is used first, and e2model only when that one is empty.
    info.model = element.value(V("e2devicename"));
    if (info.model.isEmpty())
        info.model = element.value(V("e2model"));
    info.webInterfaceVersion = element.value(V("e2webifversion"));
    info.imageVersion = element.value(V("e2imageversion"));
    info.distribution = element.value(V("e2distroversion"));
    info.enigmaVersion = element.value(V("e2enigmaversion"));
    info.oeVersion = element.value(V("e2oeversion"));
    // Both tuner lists are read when present: e2frontends entries come first, then e2tunerinfo
    // entries. A page carrying both lists yields both sets.
    if (const XmlElement* frontends = element.child(V("e2frontends")))
        for (const XmlElement* frontend : frontends->all(V("e2frontend")))
            info.tuners.push_back({frontend->value(V("e2name")), frontend->value(V("e2model"))});
    if (const XmlElement* nims = element.child(V("e2tunerinfo")))
        for (const XmlElement* nim : nims->all(V("e2nim")))
            info.tuners.push_back({nim->value(V("name")), nim->value(V("type"))});
    return info;
}

} // namespace

Parsed<CurrentService> parseCurrentService(const QByteArray& reply)
{
    const Parsed<XmlElement> page = readXmlPage(reply, V("e2currentserviceinformation"));
    if (!page.ok())
        return {{}, page.error};
    const XmlElement* service = page.value.child(V("e2service"));
    // A page whose root is valid but has no e2service element is still an error.
    if (!service)
        return {{}, QStringLiteral("The receiver's reply names no current service.")};
    CurrentService current = serviceOf(*service);
    // The e2eventlist block is optional. When it is missing, events stays empty.
    if (const XmlElement* events = page.value.child(V("e2eventlist")))
        for (const XmlElement* event : events->all(V("e2event")))
            current.events.push_back(eventOf(*event));
    return {std::move(current), {}};
}

WebInterface ReceiverInfo::webInterface() const
{
    // The check is a case-insensitive prefix test. "owif 1.2" reads as OpenWebif, while "1.9.1" or
    // an empty version reads as the Dreambox web interface.
    return webInterfaceVersion.startsWith(QLatin1String("OWIF"), Qt::CaseInsensitive)
               ? WebInterface::OpenWebif
               : WebInterface::DreamboxWebInterface;
}

Parsed<ReceiverInfo> parseDeviceInfo(const QByteArray& reply)
{
    const Parsed<XmlElement> page = readXmlPage(reply, V("e2deviceinfo"));
    if (!page.ok())
        return {{}, page.error};
    return {receiverOf(page.value), {}};
}

Parsed<About> parseAbout(const QByteArray& reply)
{
    const Parsed<XmlElement> page = readXmlPage(reply, V("e2abouts"));
    if (!page.ok())
        return {{}, page.error};
    const XmlElement* about = page.value.child(V("e2about"));
    // A valid e2abouts root without an e2about child is reported as an error rather than as empty
    // info.
    if (!about)
        return {{}, QStringLiteral("The receiver's reply holds no description of the receiver.")};
    return {{receiverOf(*about), serviceOf(*about)}, {}};
}

} // namespace Enigma2

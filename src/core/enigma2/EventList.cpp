/*
 * Turns e2eventlist pages into Event records, and those records into guide entries. parseEventList
 * reads each e2event through eventOf, stopping at maxEvents. guideEvents then drops events without
 * data or starting past the guide's 32-bit range, and gives each text CRLF line ends.
 */
#include "core/enigma2/EventList.h"

#include <algorithm>
#include <limits>

namespace Enigma2 {

namespace {

// A text field, empty where the receiver says it has none.
QString dataText(const XmlElement& element, QLatin1StringView name)
{
    const QString text = element.value(name);
    // Both placeholders become empty, so eventOf's fallback from title to name also applies to
    // them.
    return text == QLatin1String("None") || text == QLatin1String("N/A") ? QString() : text;
}

QString withCrLf(const QString& text)
{
    // Line ends are unified first: "a\r\nb\nc" becomes "a\nb\nc", then "a\r\nb\r\nc". Without that
    // first step, an existing "\r\n" would become "\r\r\n".
    return QString(text)
        .replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(u'\n', QLatin1String("\r\n"));
}

} // namespace

// Any unreadable or empty text gives 0, so "None" becomes 0.
qint64 numberOf(const QString& text)
{
    bool ok = false;
    const qint64 number = text.trimmed().toLongLong(&ok);
    return ok ? number : 0;
}

Event eventOf(const XmlElement& element)
{
    using V = QLatin1StringView;
    Event event;
    event.eventId = dataText(element, V("e2eventid"));
    event.start = numberOf(element.value(V("e2eventstart")));
    event.duration = numberOf(element.value(V("e2eventduration")));
    event.currentTime = numberOf(element.value(V("e2eventcurrenttime")));
    event.remaining = numberOf(element.value(V("e2eventremaining")));
    event.title = dataText(element, V("e2eventtitle"));
    if (event.title.isEmpty())
        event.title = dataText(element, V("e2eventname"));
    event.description = dataText(element, V("e2eventdescription"));
    event.extendedDescription = dataText(element, V("e2eventdescriptionextended"));
    // Taken raw and only trimmed, not through dataText.
    event.serviceReference = element.rawValue(V("e2eventservicereference")).trimmed();
    event.serviceName = element.value(V("e2eventservicename"));
    if (const XmlElement* genre = element.child(V("e2eventgenre"))) {
        // A genre without a readable id gets 0.
        event.genreId = int(numberOf(genre->attribute(V("id"))));
        event.genre = cleanText(genre->text);
    }
    return event;
}

Parsed<std::vector<Event>> parseEventList(const QByteArray& reply, int maxEvents)
{
    const Parsed<XmlElement> page = readXmlPage(reply, QLatin1StringView("e2eventlist"));
    if (!page.ok())
        return {{}, page.error};
    std::vector<Event> events;
    for (const XmlElement* element : page.value.all(QLatin1StringView("e2event"))) {
        // A maxEvents of zero or less yields an empty list.
        if (int(events.size()) >= maxEvents)
            break;
        events.push_back(eventOf(*element));
    }
    return {std::move(events), {}};
}

std::vector<EpgEvent> guideEvents(const std::vector<Event>& events)
{
    std::vector<EpgEvent> guide;
    constexpr qint64 kLatest = std::numeric_limits<quint32>::max();
    for (const Event& event : events) {
        // A start past the guide's 32-bit times would show at a date it wrapped to.
        if (!event.hasData() || event.start > kLatest)
            continue;
        EpgEvent entry;
        entry.eventId = event.eventId;
        entry.startTime = quint32(event.start);
        // A negative duration becomes 0, and one past the 32-bit range becomes its maximum,
        // 4294967295.
        entry.duration = quint32(std::clamp<qint64>(event.duration, 0, kLatest));
        entry.shortName = withCrLf(event.title);
        entry.shortText = withCrLf(event.description);
        entry.extendedText = withCrLf(event.extendedDescription);
        guide.push_back(std::move(entry));
    }
    return guide;
}

} // namespace Enigma2

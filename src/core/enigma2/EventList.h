#pragma once

#include "core/enigma2/XmlPage.h"
#include "core/epg/Guide.h"

#include <vector>

namespace Enigma2 {

// One event of the receiver's guide. The receiver writes "None", "N/A" or 0 where it has no data;
// those read as empty texts and zero numbers.
struct Event
{
    QString eventId;
    qint64 start = 0;       // seconds since 1970 UTC
    qint64 duration = 0;    // seconds
    qint64 currentTime = 0; // the receiver's clock; 0 in a whole guide
    qint64 remaining = 0;   // seconds left of a running event (getcurrent)
    QString title;
    QString description;
    QString extendedDescription;
    QString serviceReference; // as sent
    QString serviceName;
    int genreId = 0; // content nibbles, first * 16 + second
    QString genre;

    bool hasData() const { return start > 0 && !title.isEmpty(); }
};

// The e2eventlist page (web/epgservice, epgservicenow, epgservicenext): the first maxEvents events.
Parsed<std::vector<Event>> parseEventList(const QByteArray& reply, int maxEvents = MaxGuideEvents);

// One e2event element.
Event eventOf(const XmlElement& element);

// The events with data as the guide panel and the caption take them: the title as the short name,
// the description as the short text, the extended description as the extended text, line breaks
// as CR LF. The guide holds times in 32 bits: an event that starts after the last second they hold
// (in 2106) is left out, and a longer duration is cut to the longest they hold.
std::vector<EpgEvent> guideEvents(const std::vector<Event>& events);

// A number the receiver writes as text; 0 for "None", "N/A" and anything else that is no number.
qint64 numberOf(const QString& text);

} // namespace Enigma2

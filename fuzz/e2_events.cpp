// The receiver's guide (web/epgservice, epgservicenow, epgservicenext) as the guide panel takes
// it. It reads no more events than the ceiling, and reading fewer gives the first ones of the
// full reading, field for field. The panel gets exactly the events with a title and a start its
// 32-bit times hold, in order, each at the start read and for the duration read (a negative one
// as none, a longer one than the times hold as the longest), its texts with every line break
// CR LF, and a block for each at the time offsets of every time zone.
#include "FuzzInput.h"
#include "core/enigma2/EventList.h"

#include <limits>

using namespace Enigma2;

namespace {

constexpr qint64 kLatest = std::numeric_limits<quint32>::max();

bool sameEvent(const Event& a, const Event& b)
{
    return a.eventId == b.eventId && a.start == b.start && a.duration == b.duration &&
           a.currentTime == b.currentTime && a.remaining == b.remaining && a.title == b.title &&
           a.description == b.description && a.extendedDescription == b.extendedDescription &&
           a.serviceReference == b.serviceReference && a.serviceName == b.serviceName &&
           a.genreId == b.genreId && a.genre == b.genre;
}

bool lineBreaksCrLf(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r'))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray reply = inputBytes(data, size);
    const Parsed<std::vector<Event>> events = parseEventList(reply);
    if (!events.ok()) {
        FUZZ_CHECK(events.value.empty());
        return 0;
    }
    FUZZ_CHECK(events.value.size() <= size_t(MaxGuideEvents));
    const Parsed<std::vector<Event>> firstTwo = parseEventList(reply, 2);
    FUZZ_CHECK(firstTwo.ok() && firstTwo.value.size() == std::min<size_t>(2, events.value.size()));
    for (size_t i = 0; i < firstTwo.value.size(); ++i)
        FUZZ_CHECK(sameEvent(firstTwo.value[i], events.value[i]));

    const std::vector<EpgEvent> guide = guideEvents(events.value);
    size_t shown = 0;
    for (const Event& event : events.value) {
        if (!event.hasData() || event.start > kLatest)
            continue;
        FUZZ_CHECK(shown < guide.size());
        const EpgEvent& entry = guide[shown++];
        FUZZ_CHECK(entry.eventId == event.eventId && qint64(entry.startTime) == event.start);
        FUZZ_CHECK(qint64(entry.duration) == std::clamp<qint64>(event.duration, 0, kLatest));
        for (const QString* text : {&entry.shortName, &entry.shortText, &entry.extendedText})
            FUZZ_CHECK(lineBreaksCrLf(*text));
        for (const int offset : {-12 * 3600, 0, 14 * 3600})
            FUZZ_CHECK(!guideBlock(entry, localStartTime(entry.startTime, offset)).isEmpty());
    }
    FUZZ_CHECK(shown == guide.size());
    return 0;
}

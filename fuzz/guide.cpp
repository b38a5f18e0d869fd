// The guide reply as the guide panel takes it: its events, read up to the ceiling, and the block
// shown for each at the time offsets of every time zone. Reading fewer events gives the first
// ones of the full reading, field for field.
#include "core/epg/Guide.h"
#include "FuzzInput.h"

namespace {

bool sameEvent(const EpgEvent& a, const EpgEvent& b)
{
    return a.eventId == b.eventId && a.startTime == b.startTime && a.duration == b.duration &&
           a.shortName == b.shortName && a.shortText == b.shortText && a.extendedName == b.extendedName &&
           a.extendedText == b.extendedText;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray reply = inputBytes(data, size);
    if (isGuideError(reply))
        return 0;
    const EpgReply guide = parseEit(reply);
    FUZZ_CHECK(guide.events.size() <= size_t(MaxGuideEvents));
    for (const EpgEvent& event : guide.events)
        for (const int offset : {-12 * 3600, 0, 14 * 3600})
            FUZZ_CHECK(!guideBlock(event, localStartTime(event.startTime, offset)).isEmpty());

    const EpgReply firstTwo = parseEit(reply, 2);
    FUZZ_CHECK(firstTwo.events.size() == std::min<size_t>(2, guide.events.size()));
    for (size_t i = 0; i < firstTwo.events.size(); ++i)
        FUZZ_CHECK(i < guide.events.size() && sameEvent(firstTwo.events[i], guide.events[i]));
    return 0;
}

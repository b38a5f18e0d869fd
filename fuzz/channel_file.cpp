// channels.txt as read at the start and written back at exit. A first save may normalise a
// hand-made file (a folder line becomes a bouquet, a short channel line gets its ten fields), but
// from then on loading and saving leaves the file as it is: no save loses a channel or a field.
#include "ChannelFileCheck.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray saved = savedAfterLoading(inputBytes(data, size));
    FUZZ_CHECK(savedAfterLoading(saved) == saved);
    return 0;
}

// channels.txt as read at the start and written back at exit. The first saves may bring a
// hand-made file into the form the program writes: a folder line becomes a bouquet line (and
// then, read again, loses any "%%%" inside its name, as every bouquet name does), a short channel
// line gets its ten fields. From the second save on the file stays exactly as it is.
#include "ChannelFileCheck.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray saved = savedAfterLoading(savedAfterLoading(inputBytes(data, size)));
    FUZZ_CHECK(savedAfterLoading(saved) == saved);
    return 0;
}

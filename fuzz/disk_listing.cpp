// The receiver's folder listing as the disk browser takes it. The first byte chooses whether
// only media files are listed and the number of the folder's node; the rest is the listing.
// Every entry's key reads back as itself (the tree keeps keys as text) and numbers on from the
// folder's, files have the file reference in front of their path, and with the media filter on
// only audio and video files are listed.
#include "FuzzInput.h"
#include "core/media/DiskListing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const MediaFilter filter{QStringLiteral("mp3;wav"), QStringLiteral("ts"), (data[0] & 1) != 0};
    const int number = data[0] >> 1;
    const QString path = QStringLiteral("/hdd/movie");
    for (const DiskEntry& entry : diskEntries(inputBytes(data + 1, size - 1), path, number, filter)) {
        FUZZ_CHECK(ChannelKey::parse(entry.key.toString()) == entry.key);
        FUZZ_CHECK(entry.key.number > number);
        if (entry.key.type == NodeType::File) {
            FUZZ_CHECK(entry.key.payload.startsWith(QLatin1String("4096:0:0:0:0:0:0:0:0:0:")));
            FUZZ_CHECK(!filter.mediaOnly || entry.image == TreeImage::Tv || entry.image == TreeImage::Radio);
        } else {
            FUZZ_CHECK(entry.key.type == NodeType::Folder);
        }
    }
    return 0;
}

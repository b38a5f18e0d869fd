// The channel list download from an Enigma2 receiver that answers from the input: its first byte
// chooses "everything" (bit 0) and the recordings (bit 1); the rest are the replies to the
// requests in the order they are made (service lists, the recording location, movie lists),
// separated by NUL bytes, which no page carries. An empty reply is a request that failed; when
// the replies run out, every further request fails.
//
// Each request is made once. A download that stops (a reply that does not read, a root list that
// failed) builds nothing. Otherwise the channel list holds each of the receiver's lists once at
// most: it has no more lines than the lists have entries and names. Written as channels.txt
// (Windows-1252 while every line fits, else UTF-8), it loads back with a node for each line,
// of the line's kind, and its channels by name in order, and it stays as it is through every save
// and load (see channel_file).
#include "ChannelFileCheck.h"
#include "FuzzInput.h"
#include "core/common/Cp1252.h"
#include "core/enigma2/ChannelListPlan.h"

using namespace Enigma2;

namespace {

// The source's lists, recordings and folders with one line each for their names.
qsizetype linesAtMost(const ChannelListSource& source)
{
    qsizetype lines = 0;
    for (const std::vector<ServiceEntry>& list : source.lists)
        lines += 1 + qsizetype(list.size());
    for (const MovieList& folder : source.recordings)
        lines += 1 + qsizetype(folder.movies.size());
    return lines;
}

QByteArray channelFile(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return Cp1252::fits(text) ? Cp1252::fromUnicode(text)
                              : ChannelFile::Utf8Mark.toByteArray() + text.toUtf8();
}

NodeKind kindOf(const QString& line)
{
    if (line.startsWith(QLatin1String("%%%")))
        return NodeKind::Bouquet;
    return line.startsWith(QLatin1String("%%>")) ? NodeKind::Folder : NodeKind::Channel;
}

void checkChannelFile(const ChannelListText& list)
{
    const QByteArray file = channelFile(list.lines);
    const ChannelTable table(file, fuzzPictures());
    FUZZ_CHECK(table.size() == list.lines.size());
    QStringList channels;
    for (int node = 0; node < table.size(); ++node) {
        FUZZ_CHECK(table.kind(node) == kindOf(list.lines[node]));
        if (table.kind(node) == NodeKind::Channel)
            channels << table.text(node);
    }
    FUZZ_CHECK(channels == list.channelNames);
    const QByteArray saved = savedAfterLoading(file);
    FUZZ_CHECK(savedAfterLoading(saved) == saved);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QList<QByteArray> replies = inputBytes(data + 1, size - 1).split('\0');
    ChannelListPlan plan({(data[0] & 1) != 0, (data[0] & 2) != 0});
    QSet<QByteArray> asked;
    qsizetype answered = 0;
    while (const ChannelListPlan::Fetch* fetch = plan.next()) {
        const QByteArray request = fetch->request().pathAndQuery();
        FUZZ_CHECK(!asked.contains(request));
        asked.insert(request);
        const QByteArray reply = answered < replies.size() ? replies[answered++] : QByteArray();
        if (reply.isEmpty()) {
            if (!plan.leaveOut())
                return 0;
        } else if (!plan.answer(reply).isEmpty()) {
            return 0;
        }
    }
    const ChannelListText list = buildChannelList(plan.source());
    FUZZ_CHECK(list.lines.size() <= linesAtMost(plan.source()));
    checkChannelFile(list);
    return 0;
}

// The programme-map reply as a poll takes it: the PIDs and soundtrack chosen from it, the player's
// address built from them, and what it puts into the channel's row. The input up to its first NUL
// byte is the reply; when there is more, the channel has a row and the next NUL-separated pieces
// are its PMT, video, audio, PCR and teletext cells as channels.txt may hold them.
//
// Whatever the reply holds, only four-digit hexadecimal PIDs reach the player's address, and the
// row keeps its place in channels.txt: saved and loaded, it reads back as it was.
#include "ChannelFileCheck.h"
#include "FuzzInput.h"
#include "core/common/Cp1252.h"
#include "core/playback/PlayerStart.h"

namespace {

const ReceiverAddress kReceiver{QStringLiteral("127.0.0.9"), QStringLiteral("root"),
                                QStringLiteral("pw"),        QStringLiteral("80"),
                                QStringLiteral("31339"),     QStringLiteral("31343")};

// The PIDs after the address's "host:port/".
QStringList addressPids(const QString& address, const QString& port)
{
    const QString prefix = QStringLiteral("http://root:pw@127.0.0.9:") + port + u'/';
    FUZZ_CHECK(address.startsWith(prefix));
    return address.mid(prefix.size()).split(u',');
}

void checkPlayerAddress(const StreamPids& pids, bool video)
{
    PlayerStartInput in;
    in.pids = pids;
    in.key = {1, NodeType::Channel, QStringLiteral("1:0:1:83:437:1:c00000:0:0:0:")};
    in.name = QStringLiteral("Demo");
    in.address = kReceiver;
    in.video = video;
    const PlayerStart start = buildPlayerStart(in);
    const QStringList sent =
        addressPids(start.address.forPlayer(), video ? kReceiver.tvPort : kReceiver.radioPort);
    for (const QString& pid : sent)
        FUZZ_CHECK(pidFromText(pid) || pid == QLatin1String("0000") || (video && pid == QLatin1String("0")));
}

// The row as the channel list file gives it back after a save.
ChannelRow savedAndLoaded(const ChannelRow& row)
{
    ChannelTable table("%%%Bouquet\r\n1:0:1:83:437:1:c00000:0:0:0:;Demo;;;;;;;;\r\n", fuzzPictures());
    FUZZ_CHECK(table.size() == 2);
    const ChannelKey key = table.key(1);
    *table.channelRow(key) = row;
    ChannelTable read(table.toBytes(), fuzzPictures());
    FUZZ_CHECK(read.size() == 2 && read.channelRow(key));
    return *read.channelRow(key);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QList<QByteArray> pieces = inputBytes(data, size).split('\0');
    const QString map = Cp1252::toUnicode(pieces[0]);
    if (isMapError(map))
        return 0;
    StreamPids pids;
    pids.pmt = pmtPidOf(map);
    pids.pcr = pcrPidOf(map);
    std::optional<ChannelRow> row;
    if (pieces.size() > 1) {
        row.emplace();
        row->name = QStringLiteral("Demo");
        QString* cells[] = {&row->pmtPid, &row->videoPid, &row->audioPid, &row->pcrPid, &row->teletextPid};
        for (qsizetype i = 1; i < std::min(pieces.size(), qsizetype(std::size(cells)) + 1); ++i)
            *cells[i - 1] = Cp1252::toUnicode(pieces[i]).remove(u';').remove(u'\r').remove(u'\n');
    }
    const QStringList languages{QStringLiteral("eng"), QStringLiteral("dos"), QStringLiteral("qaa")};
    choosePids(map, languages, row ? &*row : nullptr, pids);
    FUZZ_CHECK(pids.audioLanguage.isEmpty() || languages.contains(pids.audioLanguage));

    checkPlayerAddress(pids, true);
    checkPlayerAddress(pids, false);
    if (row) {
        const ChannelRow back = savedAndLoaded(*row);
        FUZZ_CHECK(back.caSystems == row->caSystems && back.extraFields.isEmpty());
    }
    return 0;
}

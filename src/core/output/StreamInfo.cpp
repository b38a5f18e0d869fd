/*
 * Builds the stream information dialog's content from the playing item, the polled PIDs and the
 * channel's table row, and writes the edited PIDs and provider back into that row.
 */
#include "core/output/StreamInfo.h"

#include "core/box/ReceiverAddress.h"

QString conditionalAccessNames(const QString& caSystems)
{
    static const std::pair<const char*, const char*> names[] = {
        {"1800", "1800:Nagra"},       {"1801", "1801:Nagra A"}, {"0960", "0960:NDS"},
        {"18ff", "18ff:Kudelski SA"}, {"0961", "0961:NDS"},     {"0100", "0100:Seca/Mediaguard"},
        {"0500", "0500:Viaccess"},    {"4a60", "4a60:@Sky"},    {"4a61", "4a61:@Sky"},
        {"4a63", "4a63:@Sky"},        {"0604", "0604:Irdeto"},
    };
    // One trailing colon is dropped and the remaining colons become ", "; each id found in the
    // table is then replaced by itself plus its name, and an id not in the table, such as "abcd:",
    // comes out as "abcd".
    QString list = caSystems.chopped(caSystems.endsWith(u':') ? 1 : 0).replace(u':', QLatin1String(", "));
    for (const auto& [id, named] : names)
        list.replace(QLatin1String(id), QLatin1String(named));
    return list;
}

StreamInfo streamInfoOf(const PlayItem& item, const StreamPids& pids, const ChannelRow* row,
                        const StreamAddress& playerAddress, const QString& noneText)
{
    StreamInfo info;
    info.channelName = item.name;
    info.serviceId = item.key.payload;
    QStringList audio;
    // When the poll found no list of soundtracks, the single audio PID stands in for it.
    for (const Pid pid : pids.allAudio.isEmpty() ? QList<Pid>{pids.audio} : pids.allAudio)
        audio << pidText(pid);
    info.audioPids = audio.join(u':');
    info.encryption = pids.caSystems.isEmpty() ? noneText : conditionalAccessNames(pids.caSystems);
    info.playerAddress = playerAddress.forDisplay();
    // For files of the receiver's disk, the fields set above are overwritten: every PID becomes
    // "0000", encryption shows the none text, and nothing is editable.
    if (item.key.type == NodeType::File) {
        const QString none = QStringLiteral("0000");
        info.videoPid = info.audioPid = info.pmtPid = info.pcrPid = info.teletextPid = info.audioPids = none;
        info.provider = QStringLiteral("unknown");
        info.encryption = noneText;
        info.editable = false;
        return info;
    }
    const ChannelRow empty;
    // Without a row every cell is empty, so each PID falls back to the polled value and the
    // provider stays empty.
    const ChannelRow& cells = row ? *row : empty;
    const auto orPolled = [](const QString& cell, Pid polled) {
        return cell.isEmpty() ? pidText(polled) : cell;
    };
    info.videoPid = orPolled(cells.videoPid, pids.video);
    info.audioPid = orPolled(cells.audioPid, pids.audio);
    info.pmtPid = orPolled(cells.pmtPid, pids.pmt);
    info.pcrPid = orPolled(cells.pcrPid, pids.pcr);
    info.teletextPid = orPolled(cells.teletextPid, pids.teletext);
    info.provider = cells.provider;
    return info;
}

void storeStreamInfo(const StreamInfo& info, ChannelRow& row)
{
    // Only the editable fields go back into the row; the informational ones are not stored.
    row.pmtPid = info.pmtPid;
    row.videoPid = info.videoPid;
    row.audioPid = info.audioPid;
    row.pcrPid = info.pcrPid;
    row.teletextPid = info.teletextPid;
    row.provider = info.provider;
}

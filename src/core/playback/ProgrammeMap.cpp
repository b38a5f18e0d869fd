/*
 * Reads the receiver's programme-map reply. isMapError and the two PID readers look at fixed
 * positions of its header. choosePids splits the reply at each "stream_type=" to pick video,
 * soundtrack, teletext and conditional-access systems into a StreamPids. choosePids leaves pmt and
 * pcr as the caller set them, unless the channel's row overrides them.
 */
#include "core/playback/ProgrammeMap.h"

namespace {

bool isFourHexDigits(QStringView text)
{
    return text.size() == 4 && std::all_of(text.begin(), text.end(), [](QChar c) {
               return QStringView(u"0123456789abcdefABCDEF").contains(c);
           });
}

} // namespace

bool isMapError(const QString& reply)
{
    // In "result=ERROR" the five characters after the seven of "result=" are "ERROR".
    return reply.mid(7, 5) == QLatin1String("ERROR");
}

Pid pmtPidOf(const QString& reply)
{
    // In "result=+okPMT(0064)" the four characters from index 14 are "0064".
    return pidFromText(QStringView(reply).mid(14, 4));
}

Pid pcrPidOf(const QString& reply)
{
    const qsizetype at = reply.indexOf(QLatin1String("PCR_PID="));
    // Adding eight skips "PCR_PID=" itself.
    return at < 0 ? std::nullopt : pidFromText(QStringView(reply).mid(at + 8, 4));
}

void choosePids(const QString& reply, const QStringList& languages, ChannelRow* row, StreamPids& pids)
{
    pids.audioLanguage.clear();
    pids.caSystems.clear();
    pids.video = pids.audio = pids.teletext = std::nullopt;
    pids.allAudio.clear();
    bool languageLocked = false;

    for (const QString& piece : reply.split(QStringLiteral("stream_type="))) {
        const QStringView type = QStringView(piece).left(2);
        const Pid pid = pidFromText(QStringView(piece).mid(18, 4));
        // Only the first stream of each kind is kept; the language step below may still replace
        // the soundtrack.
        if ((type == u"01" || type == u"02") && !pids.video)
            pids.video = pid;
        if ((type == u"03" || type == u"04") && !pids.audio)
            pids.audio = pid;
        if (type == u"06" && !pids.teletext)
            pids.teletext = pid;

        // A stream in the first language wins outright; else the last stream naming any of them.
        if (piece.startsWith(u'0') && !languageLocked) {
            const auto names = [&piece](const QString& language) {
                return piece.contains(u'>' + language + u'<');
            };
            // With languages {"eng", "deu"}, a piece naming ">eng<" takes the soundtrack and ends
            // all further choosing; a piece naming only ">deu<" takes it until a later piece
            // replaces it.
            if (!languages.isEmpty() && names(languages.constFirst())) {
                pids.audio = pid;
                pids.audioLanguage = languages.constFirst();
                languageLocked = true;
            } else {
                for (const QString& language : languages) {
                    if (names(language)) {
                        pids.audio = pid;
                        pids.audioLanguage = language;
                    }
                }
            }
        }

        const QStringList caParts = piece.split(QStringLiteral("<CA_system_ID>"));
        for (qsizetype i = 1; i < caParts.size(); ++i) {
            // Four hexadecimal digits: the list is kept in a field of channels.txt.
            const QString id = caParts[i].left(4);
            if (isFourHexDigits(id) && !pids.caSystems.contains(id))
                pids.caSystems += id + u':';
        }
        // Dropping pieces that hold "result=+ok" keeps the reply's header out of the list.
        if (piece.contains(QLatin1String("audio_type")) && !piece.contains(QLatin1String("result=+ok")))
            pids.allAudio.append(pid);
    }

    if (!row)
        return;
    row->caSystems = pids.caSystems;
    const std::pair<const QString&, Pid&> fixed[] = {
        {row->pmtPid, pids.pmt}, {row->videoPid, pids.video},       {row->audioPid, pids.audio},
        {row->pcrPid, pids.pcr}, {row->teletextPid, pids.teletext},
    };
    // The pairs hold references, so each assignment writes straight into pids.
    for (const auto& [cell, field] : fixed)
        if (!cell.isEmpty())
            field = pidFromText(cell);
}

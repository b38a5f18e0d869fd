#include "core/playback/PlayerStart.h"

#include <QFile>

namespace {

const QString kPlaceholder = QStringLiteral("##zoFname:");

// A dump writes the stream as it arrives: into the temporary file like every output, unless the
// output string names a file of its own.
bool isDump(const QString& outputString)
{
    return outputString.contains(QLatin1String(":demux=dump")) &&
           !outputString.contains(QLatin1String("demuxdump-file"));
}

QString audioTrackOption(const PlayerStartInput& in)
{
    if (in.autoSoundtrack && in.pids.audio && in.pids.allAudio.size() >= 2) {
        // The soundtrack's place in the list of every soundtrack.
        const qsizetype n = in.pids.allAudio.indexOf(in.pids.audio);
        if (n > 0)
            return QStringLiteral(":audio-track=%1").arg(n);
    }
    return QStringLiteral(":audio-track=0");
}

// The PIDs of the TV address: PAT, PMT, video, every soundtrack, teletext unless none, PCR; only
// well-formed ones, and no more than the receiver takes.
QStringList tvPids(const StreamPids& pids)
{
    QList<Pid> list{pids.pmt, pids.video};
    list << (pids.allAudio.isEmpty() ? QList<Pid>{pids.audio} : pids.allAudio) << pids.teletext;
    QStringList valid{QStringLiteral("0")};
    for (const Pid pid : std::as_const(list))
        if (pid && valid.size() < MaxStreamPids - 1)
            valid << pidText(pid);
    if (pids.pcr)
        valid << pidText(pids.pcr);
    return valid;
}

} // namespace

QString temporaryOutputPath(const QString& outputFolder)
{
    return outputFolder + QStringLiteral("/zotmpout.out");
}

QString shownName(const QString& name)
{
    return name.size() < 47 ? name : name.left(42) + QStringLiteral(" ...");
}

bool writesTemporaryFile(const QString& outputString)
{
    return outputString.contains(kPlaceholder) || isDump(outputString);
}

OutputOptions outputOptions(const PlayerStartInput& in)
{
    OutputOptions result;
    QString output = in.outputString;
    QString extension;
    if (in.outputString.contains(kPlaceholder)) {
        const QStringList pieces = in.outputString.split(kPlaceholder);
        const qsizetype end = pieces[1].indexOf(QLatin1String("##"));
        extension = pieces[1].left(end);
        const QString rest = end < 0 ? QString() : pieces[1].mid(end + 2);
        output = pieces[0] + temporaryOutputPath(in.outputFolder) + rest;
    }
    const bool dump = isDump(in.outputString);
    if (dump && extension.isEmpty())
        extension = QStringLiteral("ts");
    // The channel's name is cut so that the whole name fits a file name, the time and a " (2)" too.
    const QString time =
        QStringLiteral(" %1-%2-%3.").arg(in.now.hour()).arg(in.now.minute()).arg(in.now.second()) + extension;
    const qsizetype room = MaxFileNameBytes - FreeNameRoomBytes - QFile::encodeName(time).size();
    result.outputFile = in.outputFolder + u'/' + cutToBytes(fileNameOf(in.name), room) + time;

    const QString wallpaper =
        in.wallpaper ? QStringLiteral(":directx-wallpaper") : QStringLiteral(":no-directx-wallpaper");
    result.first = in.outputRunning ? output : wallpaper;
    if (in.outputRunning && dump)
        result.last << QStringLiteral(":demuxdump-file=") + temporaryOutputPath(in.outputFolder);
    if (!in.aspectOption.isEmpty())
        result.last << in.aspectOption;
    return result;
}

PlayerStart buildPlayerStart(const PlayerStartInput& in)
{
    PlayerStart start;
    const OutputOptions output = outputOptions(in);
    start.outputFile = output.outputFile;
    start.options =
        QStringList{output.first, audioTrackOption(in), QStringLiteral(":ftp-user=") + in.address.user,
                    QStringLiteral(":ftp-pwd=") + in.address.password} +
        output.last;

    start.playsFile = in.key.hasPath();
    if (in.key.hasPath())
        start.address = in.address.ftpFile(in.key.payload.section(QStringLiteral("0:/"), 1, 1));
    else if (in.video)
        start.address = in.address.tvStream(tvPids(in.pids));
    else
        start.address = in.address.radioStream(pidText(in.pids.audio));
    return start;
}

#include "PlayerStart.h"

#include "common/PercentEncoding.h"
#include "output/OutputFile.h"

namespace {

const QString kPlaceholder = QStringLiteral("##zoFname:");

QString audioTrackOption(const PlayerStartInput& in)
{
    if (in.autoSoundtrack && in.Text4.size() >= 10) {
        const qsizetype n = (in.Text4.indexOf(in.Label3) + 1 + 4) / 5 - 1;
        if (n > 0)
            return QStringLiteral(":audio-track=%1").arg(n);
    }
    return QStringLiteral(":audio-track=0");
}

} // namespace

QString nicerText(const QString& name)
{
    return name.size() < 47 ? name : name.left(42) + QStringLiteral(" ...");
}

QString fileNameOf(const QString& name)
{
    QString safe = name;
    for (QChar& c : safe)
        if (c.unicode() < 0x20 || QStringView(u"/\\:*?\"<>|").contains(c))
            c = u'_';
    if (safe == QLatin1String(".") || safe == QLatin1String(".."))
        safe.fill(u'_');
    return safe;
}

QString EscapeUrl(const QString& text)
{
    // A file path: its "#", "%", "?" and brackets are part of the name.
    return QString::fromLatin1(percentEncode(text, "#%?[]"));
}

PlayerStart buildPlayerStart(const PlayerStartInput& in)
{
    PlayerStart start;

    QString output = in.s_vshow;
    QString extension;
    if (in.s_vshow.contains(kPlaceholder)) {
        const QStringList pieces = in.s_vshow.split(kPlaceholder);
        const qsizetype end = pieces[1].indexOf(QLatin1String("##"));
        extension = pieces[1].left(end);
        const QString rest = end < 0 ? QString() : pieces[1].mid(end + 2);
        output = pieces[0] + temporaryOutputPath(in.s_vpath) + rest;
    }
    start.outputFile =
        in.s_vpath + u'/' + fileNameOf(in.Text8) +
        QStringLiteral(" %1-%2-%3.").arg(in.now.hour()).arg(in.now.minute()).arg(in.now.second()) + extension;

    const QString wallpaper =
        in.wallpaper ? QStringLiteral(":directx-wallpaper") : QStringLiteral(":no-directx-wallpaper");
    start.options = {in.outputRunning ? output : wallpaper, audioTrackOption(in),
                     QStringLiteral(":ftp-user=") + in.s_user, QStringLiteral(":ftp-pwd=") + in.s_pass};
    if (!in.aspectOption.isEmpty())
        start.options << in.aspectOption;

    // The base address without ":port/".
    const QString host = in.login.left(in.login.size() - (in.s_port3.size() + 2));
    if (in.Text1.contains(u'/')) {
        const QStringList pieces = in.Text1.split(QStringLiteral("0:/"));
        QString ftpHost = host;
        if (ftpHost.startsWith(QLatin1String("http")))
            ftpHost.replace(0, 4, QStringLiteral("ftp"));
        start.vlcstring = EscapeUrl(ftpHost + u'/' + pieces.value(1));
    } else if (in.video) {
        const QString teletext = in.tpid == QLatin1String("0000") ? QString() : in.tpid + u',';
        start.vlcstring = host + u':' + in.s_port + QStringLiteral("/0,") + in.pmt + u',' + in.vpid + u',' +
                          in.apids + teletext + in.pcr;
    } else {
        start.vlcstring = host + u':' + in.s_port2 + u'/' + in.Label3;
    }
    return start;
}

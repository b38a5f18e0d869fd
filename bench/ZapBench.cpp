// Time from activating a channel to the player playing it, against the reference: the same
// libVLC opened directly on the address the zap ends with. The difference is what the window
// adds: by design one programme-map poll a second after the zap.
#include "CurlFetcher.h"
#include "IcmpPinger.h"
#include "SystemClock.h"
#include "VlcPlayer.h"
#include "WaitFor.h"
#include "main/Orvane.h"
#include "main/WidgetPrompts.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const QString kAddress = QStringLiteral("127.0.0.91");
const QString kChannelKey = QStringLiteral("000002K1:0:1:83:437:1:c00000:0:0:0:");

void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    VlcPlayer::prepareProcess();
    QApplication app(argc, argv);
    QTemporaryDir work;

    // The demo receiver, answering the programme map at the first poll.
    QFile scenarioFile(QStringLiteral(SCENARIO "/box.json"));
    scenarioFile.open(QIODevice::ReadOnly);
    QJsonObject box = QJsonDocument::fromJson(scenarioFile.readAll()).object();
    box[QStringLiteral("pmt_errors")] = 0;
    QDir().mkpath(work.filePath(QStringLiteral("scenario")));
    write(work.filePath(QStringLiteral("scenario/box.json")), QJsonDocument(box).toJson());
    const QString streams = work.filePath(QStringLiteral("streams"));
    if (QProcess::execute(QStringLiteral(BOXSIM_DIR "/make-streams"), {streams}) != 0)
        return 1;
    QProcess sim;
    sim.start(QStringLiteral(BOXSIM_DIR "/orvane-boxsim"),
              {QStringLiteral("--address"), kAddress, QStringLiteral("--scenario"),
               work.filePath(QStringLiteral("scenario")), QStringLiteral("--streams"), streams,
               QStringLiteral("--ftp-port"), QStringLiteral("0")});
    if (!sim.waitForReadyRead(10000))
        return 1;

    write(work.filePath(QStringLiteral("orvane.ini")), "[Connection]\r\ns_ip=" + kAddress.toLatin1() +
                                                           "\r\ns_pass=dreambox\r\n[Misc]\r\ns_cone=0\r\n"
                                                           "[General]\r\ns_startplay=0\r\n");
    QFile list(QStringLiteral(CHANNELS));
    list.open(QIODevice::ReadOnly);
    write(work.filePath(QStringLiteral("channels.txt")), list.readAll());

    CurlFetcher fetcher;
    IcmpPinger pinger;
    SystemClock clock;
    WidgetPrompts prompts;
    std::vector<double> zaps, references;
    QString address;
    for (int run = 0; run < 5; ++run) {
        Orvane window(ProgramFiles{work.path()},
                      OrvaneServices{fetcher, pinger, clock, prompts,
                                     [](unsigned long) { return std::make_unique<VlcPlayer>(); }});
        window.Form_Load();
        window.TreeView2->setCurrentItem(window.tree().find(kChannelKey));
        QElapsedTimer zap;
        zap.start();
        window.TreeView2_DblClick();
        if (!waitFor([&] { return window.player().Playing(); }))
            return 1;
        zaps.push_back(zap.nsecsElapsed() / 1e6);
        address = window.state().vlcstring;
        window.Timer2.stop();

        VlcPlayer direct;
        QElapsedTimer open;
        open.start();
        direct.addTarget(address, {}, PlayerControl::AppendAndGo, PlayerControl::EndOfPlaylist);
        if (!waitFor([&] { return direct.Playing(); }))
            return 1;
        references.push_back(open.nsecsElapsed() / 1e6);
    }
    sim.kill();
    sim.waitForFinished();

    const double zap = median(zaps);
    const double reference = median(references);
    std::printf("zap to Playing: %.0f ms (median of %zu)\n", zap, zaps.size());
    std::printf("reference, libVLC opened on the final address: %.0f ms, ratio %.2f\n", reference,
                zap / reference);
    std::printf("added by the window: %.0f ms (target: at most 1100 ms, one programme-map poll plus 10%%)\n",
                zap - reference);
    return zap - reference <= 1100 ? 0 : 3;
}

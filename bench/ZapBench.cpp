// Time from activating a channel to the player playing it, against the reference: the same
// libVLC opened directly on the address the zap ends with. The difference is what the window
// adds: by design one programme-map poll a second after the zap.
// Then the memory of many zaps: the resident size after the first zap and after the fiftieth,
// playing each channel for a second (target: at most 1.3 times the first).
#include "BenchWindow.h"
#include "LoopbackAddresses.h"
#include "core/playback/PlaybackSession.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double residentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

// Zaps between two channels, each until it plays and a second more; false when one never plays.
bool zapAndMeasure(const BenchReceiver& receiver)
{
    BenchWindow bench(receiver.home());
    auto* session = bench.window.findChild<PlaybackSession*>();
    int started = 0;
    QObject::connect(session, &PlaybackSession::viewChanged,
                     [&started](const PlaybackView& view) { started = view.playerStarts; });
    double first = 0;
    for (int zap = 1; zap <= 50; ++zap) {
        bench.play(zap % 2 ? QStringLiteral("Demo TV 1") : QStringLiteral("Demo News"));
        if (!QTest::qWaitFor([&] { return started == zap && bench.player.isPlaying(); }, 20000))
            return false;
        QTest::qWait(1000);
        if (zap == 1)
            first = residentMegabytes();
    }
    const double fiftieth = residentMegabytes();
    std::printf("resident after 50 zaps: %.0f MB; reference, after the first zap: %.0f MB, ratio %.2f "
                "(target: at most 1.3)\n",
                fiftieth, first, fiftieth / first);
    return fiftieth <= first * 1.3;
}

} // namespace

int main(int argc, char** argv)
{
    prepareBenchProcess();
    QApplication app(argc, argv);
    BenchReceiver receiver(QLatin1String(loopback("Bench.Zap")), {}, /*mapAtFirstPoll=*/true);
    if (!receiver.ready())
        return 1;

    const QString address = QStringLiteral("http://root:dreambox@%1:31339/0,0064,00a1,0066,0067,0068,00a1")
                                .arg(QLatin1String(loopback("Bench.Zap")));
    std::vector<double> zaps, references;
    for (int run = 0; run < 5; ++run) {
        {
            BenchWindow bench(receiver.home());
            QElapsedTimer zap;
            zap.start();
            bench.play(QStringLiteral("Demo TV 1"));
            if (!QTest::qWaitFor([&] { return bench.player.isPlaying(); }, 20000))
                return 1;
            zaps.push_back(zap.nsecsElapsed() / 1e6);
        }
        VlcPlayer direct;
        QElapsedTimer open;
        open.start();
        direct.play(address, {});
        if (!QTest::qWaitFor([&] { return direct.isPlaying(); }, 20000))
            return 1;
        references.push_back(open.nsecsElapsed() / 1e6);
    }

    const double zap = median(zaps);
    const double reference = median(references);
    std::printf("zap to Playing: %.0f ms (median of %zu)\n", zap, zaps.size());
    std::printf("reference, libVLC opened on the final address: %.0f ms, ratio %.2f\n", reference,
                zap / reference);
    std::printf("added by the window: %.0f ms (target: at most 1100 ms, one programme-map poll plus 10%%)\n",
                zap - reference);
    std::fflush(stdout);
    const bool memory = zapAndMeasure(receiver);
    return zap - reference <= 1100 && memory ? 0 : 3;
}

// Time from activating a channel to the player playing it, against the reference: the same
// libVLC opened directly on the address the zap ends with. The difference is what the window
// adds: by design one programme-map poll a second after the zap.
#include "BenchWindow.h"
#include "LoopbackAddresses.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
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
            BenchWindow bench(receiver);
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
    return zap - reference <= 1100 ? 0 : 3;
}

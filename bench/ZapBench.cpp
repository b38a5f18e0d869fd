// Time from activating a channel to the player playing it, against the reference: the same
// libVLC opened directly on the address the zap ends with, with the same options. The difference
// is what the window adds: for an Enigma1 receiver by design one programme-map poll a second
// after the zap; for an Enigma2 receiver, which needs no map, only the requests of the zap (the
// receiver's family is found out on the way).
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
#include <optional>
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

struct Zap
{
    double window = 0;    // ms from activating the channel to Playing
    double reference = 0; // ms from opening libVLC on the final address to Playing
};

// Medians of five runs, each with a window of its own; none when a run did not play.
std::optional<Zap> measure(const BenchReceiver& receiver, const QString& channel, const QString& address,
                           const QStringList& options)
{
    std::vector<double> zaps, references;
    for (int run = 0; run < 5; ++run) {
        {
            BenchWindow bench(receiver.home());
            QElapsedTimer zap;
            zap.start();
            bench.play(channel);
            if (!QTest::qWaitFor([&] { return bench.player.isPlaying(); }, 20000))
                return std::nullopt;
            zaps.push_back(zap.nsecsElapsed() / 1e6);
        }
        VlcPlayer direct;
        QElapsedTimer open;
        open.start();
        direct.play(address, options);
        if (!QTest::qWaitFor([&] { return direct.isPlaying(); }, 20000))
            return std::nullopt;
        references.push_back(open.nsecsElapsed() / 1e6);
    }
    return Zap{median(zaps), median(references)};
}

bool report(const char* receiver, const Zap& zap, double targetMs, const char* target)
{
    std::printf("%s: zap to Playing: %.0f ms (median of 5)\n", receiver, zap.window);
    std::printf("%s: reference, libVLC opened on the final address: %.0f ms, ratio %.2f\n", receiver,
                zap.reference, zap.window / zap.reference);
    std::printf("%s: added by the window: %.0f ms (target: at most %.0f ms, %s)\n", receiver,
                zap.window - zap.reference, targetMs, target);
    return zap.window - zap.reference <= targetMs;
}

} // namespace

int main(int argc, char** argv)
{
    prepareBenchProcess();
    QApplication app(argc, argv);
    const QStringList options = {QStringLiteral(":no-directx-wallpaper"), QStringLiteral(":keep_ar")};

    BenchReceiver enigma1(QLatin1String(loopback("Bench.Zap")), {}, /*mapAtFirstPoll=*/true);
    if (!enigma1.ready())
        return 1;
    const std::optional<Zap> map =
        measure(enigma1, QStringLiteral("Demo TV 1"),
                QStringLiteral("http://root:dreambox@%1:31339/0,0064,00a1,0066,0067,0068,00a1")
                    .arg(QLatin1String(loopback("Bench.Zap"))),
                {});
    if (!map)
        return 1;

    BenchReceiver enigma2(
        QLatin1String(loopback("Bench.ZapEnigma2")),
        "%%%Favourites (TV)\r\n1:0:19:283D:3FB:1:C00000:0:0:0:;Das Erste HD;ARD;192;;;;;;\r\n");
    if (!enigma2.ready())
        return 1;
    const std::optional<Zap> stream =
        measure(enigma2, QStringLiteral("Das Erste HD"),
                QStringLiteral("http://root:dreambox@%1:8001/1:0:19:283D:3FB:1:C00000:0:0:0:")
                    .arg(QLatin1String(loopback("Bench.ZapEnigma2"))),
                {options[0], QStringLiteral(":program=10301"), options[1]});
    if (!stream)
        return 1;

    const bool mapOk = report("Enigma1", *map, 1100, "one programme-map poll plus 10%");
    const bool streamOk = report("Enigma2", *stream, 150, "the zap's requests");
    std::fflush(stdout);
    const bool memory = zapAndMeasure(enigma1);
    return mapOk && streamOk && memory ? 0 : 3;
}

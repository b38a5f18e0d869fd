// The CPU time recording costs: the player alone on a channel for 30 s (the reference), then the
// same with the output of preset 0 (MPEG TS) for 30 s. Target: recording adds at most 15 %.
#include "BenchWindow.h"
#include "LoopbackAddresses.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <cstdio>
#include <ctime>

namespace {

double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + now.tv_nsec / 1e9;
}

// CPU seconds the process spends over the given wall time.
double cpuOver(int seconds)
{
    const double before = processCpuSeconds();
    QTest::qWait(seconds * 1000);
    return processCpuSeconds() - before;
}

} // namespace

int main(int argc, char** argv)
{
    prepareBenchProcess();
    QApplication app(argc, argv);
    const int seconds =
        qEnvironmentVariableIsSet("RECORD_SECONDS") ? qEnvironmentVariableIntValue("RECORD_SECONDS") : 30;
    BenchReceiver receiver(QLatin1String(loopback("Bench.Recording")), {}, true);
    if (!receiver.ready())
        return 1;
    BenchWindow bench(receiver.home());
    bench.play(QStringLiteral("Demo TV 1"));
    if (!QTest::qWaitFor([&] { return bench.player.isPlaying(); }, 20000))
        return 1;
    QTest::qWait(2000); // settled
    const double playing = cpuOver(seconds);

    bench.window.findChild<QAction*>(QStringLiteral("strstart"))->trigger();
    const QString temporary = receiver.home() + QStringLiteral("/zotmpout.out");
    if (!QTest::qWaitFor([&] { return bench.player.isPlaying() && QFileInfo(temporary).size() > 0; }, 20000))
        return 1;
    QTest::qWait(2000);
    const double recording = cpuOver(seconds);
    const qint64 written = QFileInfo(temporary).size();
    bench.window.findChild<QAction*>(QStringLiteral("strstop"))->trigger();

    std::printf("recording with preset 0 for %d s: %.2f s of CPU (%lld kB written)\n", seconds, recording,
                static_cast<long long>(written / 1024));
    std::printf("reference, the player alone on the same channel for %d s: %.2f s of CPU, ratio %.2f\n",
                seconds, playing, recording / playing);
    std::printf("added by recording: %.0f %% (target: at most 15 %%)\n", (recording / playing - 1) * 100);
    return recording <= playing * 1.15 ? 0 : 3;
}

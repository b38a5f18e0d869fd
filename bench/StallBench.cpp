// How the window keeps answering whatever the receiver does, against targets: the longest time
// its event loop stands still (50 ms) while it zaps to a receiver that never answers the map poll,
// the zap or the guide, while it reads a huge or long guide and while it downloads a list of
// 20,000 services; how soon it opens (1 s) with a zap that hangs and zaps elsewhere (1 s) while a
// poll hangs; and how soon it closes (2 s) with a request hanging or a map of thousands of
// soundtracks.
#include "BenchWindow.h"
#include "LoopbackAddresses.h"
#include "StallProbe.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <optional>

namespace {

constexpr qint64 kStallTargetMs = 50;
constexpr qint64 kReactionTargetMs = 1000;
constexpr qint64 kCloseTargetMs = 2000;

bool report(const char* what, qint64 ms, qint64 target)
{
    std::printf("%s: %lld ms, target %lld ms, ratio %.2f\n", what, static_cast<long long>(ms),
                static_cast<long long>(target), double(ms) / double(target));
    return ms <= target;
}

bool reportStall(const char* what, const StallProbe& probe)
{
    const QByteArray line = QByteArray(what) + ", longest stall";
    return report(line.constData(), probe.longestMs(), kStallTargetMs);
}

// False, and says so, when the receiver does not get that request in time.
bool asked(const BenchReceiver& receiver, const char* request, int ms)
{
    if (QTest::qWaitFor([&] { return receiver.requests().contains(request); }, ms))
        return true;
    std::printf("the receiver was never asked for %s\n", request);
    return false;
}

// Closes the window and lets the receiver's worker go.
bool closeWithin(std::optional<BenchWindow>& bench, const char* what)
{
    QElapsedTimer clock;
    clock.start();
    bench->window.close();
    bench.reset();
    const QByteArray line = QByteArray(what) + ", closing";
    return report(line.constData(), clock.elapsed(), kCloseTargetMs);
}

bool hangingMapPoll()
{
    BenchReceiver receiver(QLatin1String(loopback("Bench.HangingMapPoll")),
                           {QStringLiteral("--hang"), QStringLiteral("/cgi-bin/getPMT")});
    if (!receiver.ready())
        return false;
    std::optional<BenchWindow> bench(std::in_place, receiver);
    StallProbe probe;
    bench->play(QStringLiteral("Demo TV 1"));
    QTest::qWait(3000);
    QElapsedTimer zap;
    zap.start();
    bench->play(QStringLiteral("Demo News"));
    if (!asked(receiver, "zapTo?path=1:0:1:85:", 5000))
        return false;
    bool fine = report("the next channel's zap while the poll hangs", zap.elapsed(), kReactionTargetMs);
    fine = reportStall("zap against a receiver that never answers the map poll", probe) && fine;
    return closeWithin(bench, "a map poll hanging") && fine;
}

bool hangingZapAtStart()
{
    BenchReceiver receiver(QLatin1String(loopback("Bench.HangingZap")),
                           {QStringLiteral("--hang"), QStringLiteral("/cgi-bin/zapTo")});
    if (!receiver.ready())
        return false;
    receiver.startOn("000002K1:0:1:83:437:1:c00000:0:0:0:");
    QElapsedTimer opening;
    opening.start();
    std::optional<BenchWindow> bench(std::in_place, receiver);
    bool fine = report("opening with the start channel's zap hanging", opening.elapsed(), kReactionTargetMs);
    StallProbe probe;
    if (!asked(receiver, "zapTo", 5000))
        return false;
    QTest::qWait(1500);
    fine = reportStall("a zap hanging at start-up", probe) && fine;
    return closeWithin(bench, "a zap hanging") && fine;
}

// Plays Demo TV 1 from a receiver started with these options and measures the stalls meanwhile.
bool playing(const char* address, const QStringList& options, const char* what, bool close)
{
    BenchReceiver receiver(QLatin1String(address), options);
    if (!receiver.ready())
        return false;
    std::optional<BenchWindow> bench(std::in_place, receiver);
    StallProbe probe;
    bench->play(QStringLiteral("Demo TV 1"));
    if (!asked(receiver, "getEIT", 20000))
        return false;
    QTest::qWait(1500);
    const bool fine = reportStall(what, probe);
    return (!close || closeWithin(bench, what)) && fine;
}

bool longDownload()
{
    BenchReceiver receiver(QLatin1String(loopback("Bench.LongDownload")), {}, false, 20000);
    if (!receiver.ready())
        return false;
    BenchWindow bench(receiver);
    StallProbe probe;
    QElapsedTimer download;
    bool finished = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = QApplication::activeModalWidget();
        download.start();
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
        finished = QTest::qWaitFor(
            [&] {
                return dialog->findChild<QLabel*>(QStringLiteral("Label1"))->text() ==
                       QLatin1String("Finished");
            },
            120000);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
    });
    bench.window.findChild<QAction*>(QStringLiteral("updatechannels"))->trigger();
    if (!finished)
        return false;
    std::printf("download of 20,000 services: %lld ms\n", static_cast<long long>(download.elapsed()));
    return reportStall("download of a 20,000-service list", probe);
}

} // namespace

int main(int argc, char** argv)
{
    prepareBenchProcess();
    QApplication app(argc, argv);
    bool fine = hangingMapPoll();
    fine = hangingZapAtStart() && fine;
    fine =
        playing(loopback("Bench.HangingGuide"), {QStringLiteral("--hang"), QStringLiteral("/cgi-bin/getEIT")},
                "a guide request hanging", true) &&
        fine;
    fine = playing(loopback("Bench.HugeGuide"), {QStringLiteral("--guide-bytes"), QString::number(10 << 20)},
                   "a guide over its ceiling (10 MB)", false) &&
           fine;
    fine = playing(loopback("Bench.LongGuide"), {QStringLiteral("--guide-bytes"), QString::number(3 << 20)},
                   "a long guide within its ceiling (3 MB)", false) &&
           fine;
    fine = playing(loopback("Bench.ManySoundtracks"), {QStringLiteral("--pmt-audio"), QStringLiteral("3000")},
                   "a map of 3,000 soundtracks", true) &&
           fine;
    fine = longDownload() && fine;
    return fine ? 0 : 3;
}

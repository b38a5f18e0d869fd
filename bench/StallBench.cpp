// The longest time the window's event loop stands still, against a target of 50 ms: while it
// zaps to a receiver that never answers the programme-map poll, and while it downloads a list of
// 20,000 services into the channel list file.
#include "BenchWindow.h"
#include "StallProbe.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

namespace {

// Target for the longest stall; report divides by it, so a 75 ms stall gives ratio 1.50 and fails.
constexpr qint64 kTargetMs = 50;

bool report(const char* what, qint64 stall)
{
    std::printf("%s: longest stall %lld ms, target %lld ms, ratio %.2f\n", what,
                static_cast<long long>(stall), static_cast<long long>(kTargetMs), double(stall) / kTargetMs);
    return stall <= kTargetMs;
}

} // namespace

int main(int argc, char** argv)
{
    prepareBenchProcess();
    QApplication app(argc, argv);
    bool fine = true;
    {
        // The simulator never replies to requests for the programme-map path, so the zap's poll
        // waits for an answer that never comes.
        BenchReceiver receiver(QStringLiteral("127.0.0.92"),
                               {QStringLiteral("--hang"), QStringLiteral("/cgi-bin/getPMT")});
        if (!receiver.ready())
            return 1;
        BenchWindow bench(receiver.home());
        StallProbe probe;
        bench.play(QStringLiteral("Demo TV 1"));
        QTest::qWait(3000);
        // Calling report before "&& fine" means both cases are printed even after an earlier
        // failure.
        fine = report("zap against a receiver that never answers", probe.longestMs()) && fine;
        QElapsedTimer closing;
        closing.start();
        // Closed while the map request still hangs; this time is printed but not checked against
        // any target.
        bench.window.close();
        std::printf("closing the window meanwhile: %lld ms\n", static_cast<long long>(closing.elapsed()));
    }
    {
        BenchReceiver receiver(QStringLiteral("127.0.0.93"), {}, false, 20000);
        if (!receiver.ready())
            return 1;
        BenchWindow bench(receiver.home());
        StallProbe probe;
        QElapsedTimer download;
        bool finished = false;
        // The timer fires inside the event loop that trigger() enters below, while the update
        // dialog is the active modal widget.
        QTimer::singleShot(0, [&] {
            auto* dialog = QApplication::activeModalWidget();
            download.start();
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
            // Waits up to 120 s for the dialog to say "Finished"; Command2 is clicked whether or
            // not it did.
            finished = QTest::qWaitFor(
                [&] {
                    return dialog->findChild<QLabel*>(QStringLiteral("Label1"))->text() ==
                           QLatin1String("Finished");
                },
                120000);
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
        });
        bench.window.findChild<QAction*>(QStringLiteral("updatechannels"))->trigger();
        // A download that never finished exits with 1, kept apart from 3, which means a missed
        // target.
        if (!finished)
            return 1;
        std::printf("download of 20,000 services: %lld ms\n", static_cast<long long>(download.elapsed()));
        fine = report("download of a 20,000-service list", probe.longestMs()) && fine;
    }
    return fine ? 0 : 3;
}

// The window keeps answering whatever the receiver does: no request, no hanging receiver and no
// huge reply holds up its event loop.
#include "../support/LiveWindow.h"
#include "../support/Requirements.h"
#include "../support/StallProbe.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QtTest/QTest>

namespace {

class Responsiveness : public LiveWindow
{
protected:
    // Closes the window and lets the receiver's worker go: how long it took.
    qint64 closeAll()
    {
        QElapsedTimer clock;
        clock.start();
        window->close();
        window.reset();
        transport.reset();
        return clock.elapsed();
    }
};

TEST_F(Responsiveness, AReceiverThatNeverAnswersTheMapPollHoldsNothingUp)
{
    ASSERT_RECEIVER(startBox("127.0.0.91", {QStringLiteral("--hang"), QStringLiteral("/cgi-bin/getPMT")}));
    open();
    StallProbe probe;
    play(QStringLiteral("Demo TV 1"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return requests().contains("getPMT"); }, 5000));
    QTest::qWait(2500);
    EXPECT_LT(probe.longestMs(), 100);
    EXPECT_EQ(requests().count("getPMT"), 1); // the next ticks wait for it

    // Another channel: the hanging poll is abandoned and the new zap goes out at once.
    QElapsedTimer clock;
    clock.start();
    play(QStringLiteral("Demo News"));
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return requests().contains("zapTo?path=1:0:1:85:437:1:c00000:0:0:0:"); }, 5000));
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_LT(probe.longestMs(), 100);
    EXPECT_LT(closeAll(), 2000);
}

TEST_F(Responsiveness, AHangingZapAtStartUpDoesNotKeepTheWindowAway)
{
    ASSERT_RECEIVER(startBox("127.0.0.92", {QStringLiteral("--hang"), QStringLiteral("/cgi-bin/zapTo")}));
    QElapsedTimer clock;
    clock.start();
    open("[General]\r\ns_lastplayed=000002K1:0:1:83:437:1:c00000:0:0:0:\r\n");
    EXPECT_LT(clock.elapsed(), 1000);
    StallProbe probe;
    ASSERT_TRUE(QTest::qWaitFor([this] { return requests().contains("zapTo"); }, 5000));
    QTest::qWait(1500);
    EXPECT_LT(probe.longestMs(), 100);
    EXPECT_LT(closeAll(), 2000);
}

TEST_F(Responsiveness, AHangingGuideLeavesThePictureAndTheWindowAlone)
{
    ASSERT_RECEIVER(startBox("127.0.0.93", {QStringLiteral("--hang"), QStringLiteral("/cgi-bin/getEIT")}));
    open();
    StallProbe probe;
    play(QStringLiteral("Demo TV 1"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return player->isPlaying(); }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([this] { return requests().contains("getEIT"); }, 5000));
    QTest::qWait(1500);
    EXPECT_LT(probe.longestMs(), 100);
    EXPECT_LT(closeAll(), 2000);
}

TEST_F(Responsiveness, HugeGuidesAreBoundedAndShownWithoutAStall)
{
    // Larger than any guide: refused, the panel keeps "No Information".
    ASSERT_RECEIVER(startBox("127.0.0.94", {QStringLiteral("--guide-bytes"), QString::number(10 << 20)}));
    open();
    StallProbe probe;
    play(QStringLiteral("Demo TV 1"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return requests().contains("getEIT"); }, 20000));
    QTest::qWait(1500);
    EXPECT_EQ(find<QPlainTextEdit>("oepgdesc")->toPlainText(), QStringLiteral("No Information"));
    EXPECT_LT(probe.longestMs(), 100);
}

TEST_F(Responsiveness, ALongGuideWithinItsCeilingShowsWithoutAStall)
{
    ASSERT_RECEIVER(startBox("127.0.0.95", {QStringLiteral("--guide-bytes"), QString::number(3 << 20)}));
    open();
    StallProbe probe;
    play(QStringLiteral("Demo TV 1"));
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return find<QPlainTextEdit>("oepgdesc")->toPlainText().contains(QLatin1String("Filler")); },
        20000));
    QTest::qWait(500);
    EXPECT_LT(probe.longestMs(), 100);
}

TEST_F(Responsiveness, AMapOfThousandsOfSoundtracksStillStopsAtOnce)
{
    ASSERT_RECEIVER(startBox("127.0.0.96", {QStringLiteral("--pmt-audio"), QStringLiteral("3000")}));
    open();
    play(QStringLiteral("Demo TV 1"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !find<QLabel>("sbx2")->text().isEmpty(); }, 20000));
    QTest::qWait(1000);
    EXPECT_LT(closeAll(), 2000);
}

} // namespace

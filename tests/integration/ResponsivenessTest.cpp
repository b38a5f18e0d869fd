// The window keeps working whatever the receiver does: a request that hangs holds nothing else
// up, a huge reply is bounded, and the window still closes. How long any of it takes is measured
// against its target in bench/ (stall_bench), not here.
#include "../support/LiveWindow.h"
#include "../support/Requirements.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QtTest/QTest>

namespace {

class Responsiveness : public LiveWindow
{
protected:
    // Closes the window and lets the receiver's worker go.
    void closeAll()
    {
        window->close();
        EXPECT_FALSE(window->isVisible());
        window.reset();
        transport.reset();
    }
};

TEST_F(Responsiveness, AReceiverThatNeverAnswersTheMapPollHoldsNothingUp)
{
    ASSERT_RECEIVER(startBox(loopback("Responsiveness.HangingMapPoll"),
                             {QStringLiteral("--hang"), QStringLiteral("/cgi-bin/getPMT")}));
    open();
    play(QStringLiteral("Demo TV 1"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return requests().contains("getPMT"); }, 5000));
    QTest::qWait(2500);
    EXPECT_EQ(requests().count("getPMT"), 1); // the next ticks wait for it

    // Another channel: the hanging poll is abandoned and the new zap goes out.
    play(QStringLiteral("Demo News"));
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return requests().contains("zapTo?path=1:0:1:85:437:1:c00000:0:0:0:"); }, 5000));
    closeAll();
}

TEST_F(Responsiveness, AHangingZapAtStartUpDoesNotKeepTheWindowAway)
{
    ASSERT_RECEIVER(startBox(loopback("Responsiveness.HangingZap"),
                             {QStringLiteral("--hang"), QStringLiteral("/cgi-bin/zapTo")}));
    open("[General]\r\ns_lastplayed=000002K1:0:1:83:437:1:c00000:0:0:0:\r\n");
    EXPECT_TRUE(window->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([this] { return requests().contains("zapTo"); }, 5000));
    // The window answers meanwhile: the channel column hides and shows as asked.
    auto* column = find("ccont");
    find<QAction>("chanlist")->trigger();
    EXPECT_TRUE(QTest::qWaitFor([column] { return column->x() + column->width() <= 0; }, 5000));
    closeAll();
}

TEST_F(Responsiveness, AHangingGuideLeavesThePictureAndTheWindowAlone)
{
    ASSERT_RECEIVER(startBox(loopback("Responsiveness.HangingGuide"),
                             {QStringLiteral("--hang"), QStringLiteral("/cgi-bin/getEIT")}));
    open();
    play(QStringLiteral("Demo TV 1"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return player->isPlaying(); }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([this] { return requests().contains("getEIT"); }, 5000));
    QTest::qWait(1500);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(requests().count("getEIT"), 1); // the next ticks wait for it
    closeAll();
}

TEST_F(Responsiveness, HugeGuidesAreBounded)
{
    // Larger than any guide: refused, the panel keeps "No Information".
    ASSERT_RECEIVER(startBox(loopback("Responsiveness.HugeGuide"),
                             {QStringLiteral("--guide-bytes"), QString::number(10 << 20)}));
    open();
    play(QStringLiteral("Demo TV 1"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return requests().contains("getEIT"); }, 20000));
    QTest::qWait(1500);
    EXPECT_EQ(find<QPlainTextEdit>("oepgdesc")->toPlainText(), QStringLiteral("No Information"));
}

TEST_F(Responsiveness, ALongGuideWithinItsCeilingIsShown)
{
    ASSERT_RECEIVER(startBox(loopback("Responsiveness.LongGuide"),
                             {QStringLiteral("--guide-bytes"), QString::number(3 << 20)}));
    open();
    play(QStringLiteral("Demo TV 1"));
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return find<QPlainTextEdit>("oepgdesc")->toPlainText().contains(QLatin1String("Filler")); },
        20000));
}

TEST_F(Responsiveness, AMapOfThousandsOfSoundtracksIsReadAndTheWindowCloses)
{
    ASSERT_RECEIVER(startBox(loopback("Responsiveness.ManySoundtracks"),
                             {QStringLiteral("--pmt-audio"), QStringLiteral("3000")}));
    open();
    play(QStringLiteral("Demo TV 1"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !find<QLabel>("sbx2")->text().isEmpty(); }, 20000));
    QTest::qWait(1000);
    closeAll();
}

} // namespace

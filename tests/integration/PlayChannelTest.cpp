// Channels and files played end to end: the window, the simulated receiver and the real player.
#include "../support/LiveWindow.h"
#include "../support/Requirements.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QtTest/QTest>

namespace {

class PlayChannel : public LiveWindow
{
};

// Zaps to Demo TV 1 and checks the full result: the requests the receiver got, the status labels,
// the audio track chosen, the window title, the guide text and the hidden picture.
TEST_F(PlayChannel, ATelevisionChannelPlaysWithItsGuide)
{
    ASSERT_RECEIVER(startBox(loopback("PlayChannel.Television")));
    open();
    play(QStringLiteral("Demo TV 1"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return player->isPlaying(); }, 20000));
    // requests() is the receiver's log with one request per line, so a whole line including its
    // newline matches exactly one request.
    EXPECT_TRUE(requests().contains("GET /cgi-bin/zapTo?path=1:0:1:83:437:1:c00000:0:0:0:\n"));
    EXPECT_GE(requests().count("GET /cgi-bin/getPMT\n"), 2); // the first poll after the zap finds no map
    // The labels show PIDs as four hex digits: 0x64 for the map and 0x67 for the English sound
    // chosen over 0x66.
    EXPECT_EQ(find<QLabel>("sbx2")->text(), QStringLiteral("PMT:0064"));
    EXPECT_EQ(find<QLabel>("sbx4")->text(), QStringLiteral("APID:0067"));
    // The player reports the track by its PID as a plain integer, so 0x67 is 103.
    EXPECT_TRUE(QTest::qWaitFor([this] { return player->audioTrack() == 0x67; }, 10000))
        << player->audioTrack();
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return window->windowTitle() == QLatin1String("Demo TV 1 (Evening News) - Orvane"); },
        10000));
    EXPECT_TRUE(find<QPlainTextEdit>("oepgdesc")
                    ->toPlainText()
                    .contains(QLatin1String("Evening News - Reports from Z")));
    // Picture2 is expected to be hidden for a television channel and shown for a radio one.
    EXPECT_TRUE(QTest::qWaitFor([this] { return find("Picture2")->isHidden(); }, 5000));
    // What the receiver saw, in order.
    const QList<QByteArray> asked = requests().split('\n');
    // The first three lines must be the zap and then two map polls, with no other request before
    // or between them.
    EXPECT_EQ(asked.mid(0, 3), (QList<QByteArray>{"GET /cgi-bin/zapTo?path=1:0:1:83:437:1:c00000:0:0:0:",
                                                  "GET /cgi-bin/getPMT", "GET /cgi-bin/getPMT"}));
    // count() counts substrings, so the guide was asked for exactly once.
    EXPECT_EQ(requests().count("getEIT"), 1);
}

TEST_F(PlayChannel, ARadioChannelPlaysFromTheRadioPort)
{
    ASSERT_RECEIVER(startBox(loopback("PlayChannel.Radio")));
    open();
    play(QStringLiteral("Demo Radio"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return player->isPlaying(); }, 20000));
    EXPECT_EQ(find<QLabel>("Label9")->text(), QStringLiteral("Playing Audio Stream"));
    EXPECT_FALSE(find("Picture2")->isHidden());
    // NothingLoaded is the position the player reports before any media is loaded, so a change
    // shows the radio stream was opened.
    EXPECT_TRUE(QTest::qWaitFor([this] { return player->position() != Player::NothingLoaded; }, 10000));
}

TEST_F(PlayChannel, ARecordingPlaysOverFtpWhenItsMapDoesNotCome)
{
    ASSERT_RECEIVER(startBox(loopback("PlayChannel.Recording")));
    open();
    play(QStringLiteral("Evening News"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return player->isPlaying(); }, 30000));
    // The count must be exactly four: fewer would mean giving up too early, and more would delay
    // the fall back to FTP.
    EXPECT_EQ(requests().count("getPMT"), 4);  // gave up after four
    EXPECT_TRUE(find("Slider1")->isVisible()); // a file: its progress shows
    EXPECT_TRUE(QTest::qWaitFor([this] { return player->position() > 0.0f; }, 20000));
}

TEST_F(PlayChannel, AnAudioFilePlaysOverFtpAtOnce)
{
    ASSERT_RECEIVER(startBox(loopback("PlayChannel.AudioFile")));
    open();
    play(QStringLiteral("Morning Song"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return player->isPlaying(); }, 20000));
    EXPECT_EQ(find<QLabel>("Label9")->text(), QStringLiteral("Playing Audio Stream"));
    // A single map request shows that the audio file was played without waiting for further polls.
    EXPECT_EQ(requests().count("getPMT"), 1); // no map needed
}

// The password holds characters with a meaning in URLs (#, /, ?, % and @); if unescaped, "%41"
// would read as "A". It must work for the web interface, the stream and FTP alike.
TEST_F(PlayChannel, APasswordOfAnyCharactersWorksForTheWebInterfaceStreamsAndFtp)
{
    ASSERT_RECEIVER(startBox(loopback("PlayChannel.AnyPassword"),
                             {QStringLiteral("--password"), QStringLiteral("p#s/s?w%41@x")}));
    open({}, "p#s/s?w%41@x");
    play(QStringLiteral("Demo TV 1"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return player->isPlaying(); }, 20000));
    EXPECT_EQ(find<QLabel>("sbx7")->text(), QStringLiteral("NETWORK OK"));
    // Morning Song is a file played over FTP, so this second play checks the password on FTP as
    // well.
    play(QStringLiteral("Morning Song"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return player->isPlaying() && player->position() > 0.0f; }, 20000));
}

TEST_F(PlayChannel, AWrongPasswordAsksForNoStreamAndSaysWhy)
{
    ASSERT_RECEIVER(startBox(loopback("PlayChannel.WrongPassword")));
    open({}, "wrong");
    play(QStringLiteral("Demo TV 1"));
    // Two map polls show that the window has got past the zap, so the checks below do not run too
    // early.
    ASSERT_TRUE(QTest::qWaitFor([this] { return requests().count("getPMT") >= 2; }, 10000));
    EXPECT_EQ(find<QLabel>("sbx7")->text(), QStringLiteral("NETWORK ERROR"));
    EXPECT_TRUE(find<QLabel>("sbx7")->toolTip().contains(QLatin1String("refused the login")));
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->position(), Player::NothingLoaded);
    // The map label stays empty because no map was read.
    EXPECT_TRUE(find<QLabel>("sbx2")->text().isEmpty());
}

} // namespace

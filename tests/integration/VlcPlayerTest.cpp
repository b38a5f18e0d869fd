#include "platform/VlcPlayer.h"

#include "../support/Requirements.h"
#include "../support/TempHome.h"
#include "../support/TestMedia.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

class VlcPlayerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        SKIP_UNLESS_EMPTY(missingProgram("ffmpeg"));
        stream = new TempHome;
        ASSERT_TRUE(makeTestClip(stream->file(QStringLiteral("clip.mkv"))));
    }
    static void TearDownTestSuite() { delete stream; }
    static QString clip() { return stream->file(QStringLiteral("clip.mkv")); }
    static TempHome* stream;
};
TempHome* VlcPlayerTest::stream = nullptr;

TEST_F(VlcPlayerTest, PlaysALocalFileHeadlessAndReportsIt)
{
    VlcPlayer player;
    QSignalSpy playing(&player, &Player::playingChanged);
    EXPECT_EQ(player.position(), Player::NothingLoaded);
    EXPECT_FALSE(player.isPlaying());
    player.play(clip(), {QStringLiteral(":audio-track=0"), QStringLiteral(":no-directx-wallpaper")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.isPlaying(); }, 20000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !playing.isEmpty() && playing.last().at(0).toBool(); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.position() > 0.0f; }, 20000));
    EXPECT_LE(player.position(), 1.0f);
    player.seek(0.5f);
    player.clear();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.position(), Player::NothingLoaded);
}

TEST_F(VlcPlayerTest, PositionReadsNothingLoadedAfterAStop)
{
    VlcPlayer player;
    player.play(clip(), {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.isPlaying(); }, 20000));
    player.stop();
    EXPECT_EQ(player.position(), Player::NothingLoaded);
}

// A player whose sound goes to ALSA's null device: as silent as the dummy output, which has no
// volume, but with one.
std::unique_ptr<VlcPlayer> playerWithVolume()
{
    const std::optional<QByteArray> kept = qEnvironmentVariableIsSet("ORVANE_VLC_ARGS")
                                               ? std::optional(qgetenv("ORVANE_VLC_ARGS"))
                                               : std::nullopt;
    qputenv("ORVANE_VLC_ARGS", "--vout=dummy --aout=alsa --alsa-audio-device=null");
    auto player = std::make_unique<VlcPlayer>();
    if (kept)
        qputenv("ORVANE_VLC_ARGS", *kept);
    else
        qunsetenv("ORVANE_VLC_ARGS");
    return player;
}

TEST_F(VlcPlayerTest, TheControlsActOnThePlayer)
{
    const std::unique_ptr<VlcPlayer> made = playerWithVolume();
    VlcPlayer& player = *made;
    player.setLooping(true);
    player.play(clip(), {});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return player.isPlaying() && player.position() > 0.0f && player.audioTrack() >= 0; }, 20000));

    // The volume: the sound output may take a moment to report it while it starts.
    const auto volumeBecomes = [&player](int percent) {
        return QTest::qWaitFor([&] { return player.volume() == percent; }, 3000);
    };
    player.setVolume(250);
    EXPECT_TRUE(volumeBecomes(200)) << player.volume(); // no louder than that
    player.stepVolume(-5);
    EXPECT_TRUE(volumeBecomes(195)) << player.volume();
    player.setVolume(-10);
    EXPECT_TRUE(volumeBecomes(0)) << player.volume();

    player.togglePause();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !player.isPlaying(); }, 5000));
    const float paused = player.position();
    QTest::qWait(300);
    EXPECT_EQ(player.position(), paused); // it stands still
    player.togglePause();
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.isPlaying() && player.position() > paused; }, 5000));

    // Two soundtracks: the next one, then round to the first again.
    const int first = player.audioTrack();
    player.nextAudioTrack();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return player.audioTrack() >= 0 && player.audioTrack() != first; }, 5000))
        << player.audioTrack();
    player.nextAudioTrack();
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.audioTrack() == first; }, 5000)) << player.audioTrack();

    // One subtitle track: the next shows it, the one after it hides them again.
    const int subtitle = player.subtitleTrack();
    player.nextSubtitleTrack();
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.subtitleTrack() != subtitle; }, 5000));
    player.nextSubtitleTrack();
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.subtitleTrack() == subtitle; }, 5000));

    EXPECT_TRUE(player.isPlaying());
}

TEST_F(VlcPlayerTest, AStreamOutputHoldsItsFileUntilStopped)
{
    TempHome out;
    VlcPlayer player;
    QSignalSpy released(&player, &Player::outputReleased);
    const QString file = out.file(QStringLiteral("copy.ts"));
    player.play(clip(), {QStringLiteral(":sout=#std{access=file,mux=ts,url=") + file + u'}'});
    EXPECT_TRUE(player.writesOutput());
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(file).size() > 0; }, 20000));
    player.stop();
    EXPECT_FALSE(player.writesOutput());
    EXPECT_EQ(released.size(), 1);
}

TEST_F(VlcPlayerTest, ReportsItsVersion)
{
    VlcPlayer player;
    EXPECT_TRUE(player.version().startsWith(QLatin1String("3.")));
}

} // namespace

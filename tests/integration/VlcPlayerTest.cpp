#include "platform/VlcPlayer.h"

#include "../support/LoopbackAddresses.h"
#include "../support/Requirements.h"
#include "../support/TempHome.h"
#include "../support/TestMedia.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QtTest/QTest>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <unistd.h>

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
    // Shown as it is written, so it is written in real time and still is at the stop.
    player.play(clip(), {QStringLiteral(":sout=#duplicate{dst=display,dst=std{access=file,mux=ts,url=") +
                         file + QStringLiteral("}}")});
    EXPECT_TRUE(player.writesOutput());
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(file).size() > 0; }, 20000));
    EXPECT_TRUE(player.writesOutput());
    player.stop();
    EXPECT_FALSE(player.writesOutput());
    EXPECT_EQ(released.size(), 1);
}

TEST_F(VlcPlayerTest, ANewStartKeepsItsOutputWhateverTheOneBeforeReportsLate)
{
    TempHome out;
    const QString clip = out.file(QStringLiteral("long.mkv")); // plays for longer than the test looks
    ASSERT_TRUE(makeTestClip(clip, 20));
    VlcPlayer player;
    QSignalSpy released(&player, &Player::outputReleased);
    // Shown as it is written, so it is written in real time, as a live channel is.
    const auto output = [&out](const char* name) {
        return QStringLiteral(":sout=#duplicate{dst=display,dst=std{access=file,mux=ts,dst=") +
               out.file(QLatin1String(name)) + QStringLiteral("}}");
    };
    const auto written = [&out](const char* name) {
        return QTest::qWaitFor([&] { return QFileInfo(out.file(QLatin1String(name))).size() > 0; }, 20000);
    };
    player.play(clip, {output("first.ts")});
    ASSERT_TRUE(written("first.ts"));
    EXPECT_TRUE(player.writesOutput());       // its start's own "stopped" came before it
    player.play(clip, {output("second.ts")}); // a zap during a recording
    EXPECT_EQ(released.size(), 1);            // the first file was let go
    ASSERT_TRUE(written("second.ts"));
    EXPECT_TRUE(player.writesOutput()); // the first start's late "stopped" is not the second's
    EXPECT_EQ(released.size(), 1);
}

// What the process writes to its standard error while it lives.
class StandardError
{
public:
    StandardError() : m_saved(dup(STDERR_FILENO))
    {
        m_file.open();
        std::fflush(stderr);
        dup2(m_file.handle(), STDERR_FILENO);
    }
    ~StandardError() { restore(); }
    StandardError(const StandardError&) = delete;
    StandardError& operator=(const StandardError&) = delete;
    QByteArray text()
    {
        restore();
        m_file.seek(0);
        return m_file.readAll();
    }

private:
    void restore()
    {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
        m_saved = -1;
    }
    QTemporaryFile m_file;
    int m_saved;
};

struct Verbosity
{
    const char* name;
    const char* argument; // added to ORVANE_VLC_ARGS
    bool says;            // libVLC has something to say at it
};

void PrintTo(const Verbosity& v, std::ostream* os)
{
    *os << v.name;
}

class VlcPlayerLog : public ::testing::TestWithParam<Verbosity>
{
};

// Nothing listens at the address: libVLC says that it cannot open it, at each verbosity in its
// own words, with the address and the options it was given.
TEST_P(VlcPlayerLog, ThePasswordNeverReachesThePlayersMessages)
{
    const QByteArray arguments = qgetenv("ORVANE_VLC_ARGS");
    qputenv("ORVANE_VLC_ARGS", arguments + ' ' + GetParam().argument);
    StandardError terminal;
    {
        VlcPlayer player;
        QSignalSpy failed(&player, &Player::failed);
        // Nothing listens there.
        player.play(QStringLiteral("ftp://root:Pw-7f3Kq%25x%C3@") +
                        QLatin1String(loopback("VlcPlayer.PasswordLog")) +
                        QStringLiteral("/hdd/movie/News.ts"),
                    {QStringLiteral(":ftp-user=root"), QStringLiteral(":ftp-pwd=Pw-7f3Kq%x\u00c3")});
        EXPECT_TRUE(failed.wait(20000));
        QTest::qWait(500); // the last messages
    }
    qputenv("ORVANE_VLC_ARGS", arguments);
    const QByteArray text = terminal.text();
    EXPECT_FALSE(text.contains("7f3Kq")) << text.constData();
    EXPECT_EQ(text.contains("libvlc"), GetParam().says) << text.constData();
}

INSTANTIATE_TEST_SUITE_P(Verbosity, VlcPlayerLog,
                         ::testing::Values(Verbosity{"Quiet", "", false},
                                           Verbosity{"Errors", "--verbose=0", true},
                                           Verbosity{"Warnings", "-v", true}, Verbosity{"Debug", "-vv", true},
                                           Verbosity{"VerboseTwo", "--verbose=2", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VlcPlayerTest, ReportsItsVersion)
{
    VlcPlayer player;
    EXPECT_TRUE(player.version().startsWith(QLatin1String("3.")));
}

} // namespace

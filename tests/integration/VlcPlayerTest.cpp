#include "VlcPlayer.h"

#include "../support/TempHome.h"
#include "../support/TestMedia.h"
#include "../support/WaitFor.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <gtest/gtest.h>

namespace {

class VlcPlayerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        stream = new TempHome;
        ASSERT_TRUE(makeTestStream(stream->file(QStringLiteral("clip.ts"))));
    }
    static void TearDownTestSuite() { delete stream; }
    static QString clip() { return stream->file(QStringLiteral("clip.ts")); }
    static TempHome* stream;
};
TempHome* VlcPlayerTest::stream = nullptr;

TEST_F(VlcPlayerTest, PlaysALocalFileHeadless)
{
    VlcPlayer player;
    EXPECT_EQ(player.Position(), -20.0f);
    EXPECT_FALSE(player.Playing());
    player.playlistClear();
    player.addTarget(clip(), {QStringLiteral(":audio-track=0"), QStringLiteral(":no-directx-wallpaper")},
                     PlayerControl::AppendAndGo, PlayerControl::EndOfPlaylist);
    ASSERT_TRUE(waitFor([&] { return player.Playing(); }));
    EXPECT_TRUE(waitFor([&] { return player.Position() > 0.0f; }));
    EXPECT_LE(player.Position(), 1.0f);

    player.stop();
    player.playlistClear();
    EXPECT_FALSE(player.Playing());
    EXPECT_EQ(player.Position(), -20.0f);
}

TEST_F(VlcPlayerTest, PositionReadsNothingLoadedAfterAStop)
{
    VlcPlayer player;
    player.addTarget(clip(), {}, PlayerControl::AppendAndGo, PlayerControl::EndOfPlaylist);
    ASSERT_TRUE(waitFor([&] { return player.Playing(); }));
    player.stop();
    EXPECT_EQ(player.Position(), -20.0f);
}

TEST_F(VlcPlayerTest, HotkeysActOnThePlayer)
{
    VlcPlayer player;
    player.addTarget(clip(), {}, PlayerControl::AppendAndGo, PlayerControl::EndOfPlaylist);
    ASSERT_TRUE(waitFor([&] { return player.Playing(); }));
    for (const char* action : {"key-fullscreen", "key-play-pause", "key-vol-up", "key-vol-down",
                               "key-snapshot", "key-audio-track", "key-subtitle-track"})
        EXPECT_NE(player.getVariable(QLatin1String(action)), 0) << action;
    EXPECT_EQ(player.getVariable(QStringLiteral("key-nothing")), 0);

    bool fullscreen = false;
    player.setFullscreenHandler([&] { fullscreen = !fullscreen; });
    pressPlayerKey(player, QStringLiteral("key-fullscreen"));
    EXPECT_TRUE(fullscreen);

    pressPlayerKey(player, QStringLiteral("key-play-pause"));
    EXPECT_TRUE(waitFor([&] { return !player.Playing(); }));
    pressPlayerKey(player, QStringLiteral("key-play-pause"));
    EXPECT_TRUE(waitFor([&] { return player.Playing(); }));
    pressPlayerKey(player, QStringLiteral("key-audio-track"));
    pressPlayerKey(player, QStringLiteral("key-subtitle-track"));
    player.setVolume(250);
    pressPlayerKey(player, QStringLiteral("key-vol-down"));
    EXPECT_TRUE(player.Playing());
}

TEST_F(VlcPlayerTest, ReportsItsVersion)
{
    VlcPlayer player;
    EXPECT_TRUE(player.VersionInfo().startsWith(QLatin1String("3.")));
}

} // namespace

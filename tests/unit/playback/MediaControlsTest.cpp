#include "core/playback/MediaControls.h"
#include "core/output/OutputController.h"

#include "../../fakes/Fakes.h"

#include <gtest/gtest.h>

namespace {

class Controls : public ::testing::Test
{
protected:
    FakePlayer player;
    FakeClock clock;
    StatusTexts texts;
    SettingsModel settings;
    OutputController output{settings, player, clock, texts};
    MediaControls controls{player, output, texts};
    QStringList status;
    int slider = -1;
    QString restarted;

    void SetUp() override
    {
        QObject::connect(&controls, &MediaControls::statusTextChanged,
                         [this](const QString& t) { status << t; });
        QObject::connect(&controls, &MediaControls::sliderValueChanged, [this](int v) { slider = v; });
        QObject::connect(&controls, &MediaControls::restartWanted,
                         [this](const QString& t) { restarted = t; });
        player.play(QStringLiteral("ftp://x/a.ts"), {});
        controls.playerStarted(true, QStringLiteral("News"));
    }
};

TEST_F(Controls, TheProgressMonitorMovesTheSliderAndShowsThePercentage)
{
    EXPECT_TRUE(controls.showsProgress());
    player.at = 0.4567f;
    controls.progressTick();
    EXPECT_EQ(slider, 457);
    EXPECT_EQ(status.last(), QStringLiteral("News (45%)"));
    player.loaded = false; // nothing loaded: the monitor stops
    controls.progressTick();
    EXPECT_FALSE(controls.showsProgress());
    EXPECT_EQ(slider, 0);
    EXPECT_EQ(status.last(), QStringLiteral("News"));
}

TEST_F(Controls, DraggingSeeksOnReleaseAndJumpsSeekAtOnce)
{
    controls.sliderPressed();
    controls.sliderMoved(600);
    EXPECT_FALSE(player.calls.last().startsWith(QLatin1String("seek")));
    controls.sliderReleased();
    EXPECT_EQ(player.calls.last(), QStringLiteral("seek 0.6"));
    controls.seekTo(250); // a click on the groove, the wheel or a key
    EXPECT_EQ(player.calls.last(), QStringLiteral("seek 0.25"));
    controls.jumpForward();
    EXPECT_EQ(slider, 270);
    EXPECT_EQ(player.calls.last(), QStringLiteral("seek 0.27"));
    EXPECT_TRUE(controls.showsProgress());
}

TEST_F(Controls, PlayAfterAStopStartsTheChannelAgain)
{
    controls.playPause(); // pauses
    EXPECT_FALSE(controls.playing());
    EXPECT_EQ(player.calls.last(), QStringLiteral("pause"));
    player.clear();
    controls.playPause();
    EXPECT_EQ(restarted, QStringLiteral("Switching Channel"));
    EXPECT_TRUE(controls.playing());
}

} // namespace

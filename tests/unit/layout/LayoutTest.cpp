#include "core/layout/Layout.h"

#include <gtest/gtest.h>

namespace {

// The numbers below are worked out by hand from the layout rules, for 15 twips a pixel and the
// designed sizes (player top -15, slider and play button 435, guide panel 2700, mini control
// 255). The default window is 11475 x 6960 twips; menu bar and borders take 315 of its height,
// so its inner height is 6645.
LayoutInput defaultWindow()
{
    LayoutInput in;
    in.windowWidth = 11475;
    in.windowHeight = 6960;
    in.innerHeight = 6645;
    return in;
}

TEST(Layout, DefaultWindowWithChannelColumnAndStatusBar)
{
    const LayoutResult out = computeLayout(defaultWindow());
    ASSERT_TRUE(out.placed);
    EXPECT_EQ(out.windowWidth, 11475);
    EXPECT_EQ(out.windowHeight, 6960);
    EXPECT_EQ(out.channelColumnWidth, 3555);
    // Left: 3555 - 2 px = 3525; height: 6645 - (300 - 15) = 6360; width: 11475 - (3555 + 60) = 7860.
    EXPECT_EQ(out.player, (TwipsRect{3525, -15, 7860, 6360}));
    EXPECT_EQ(out.channelColumnHeight, 6345); // 6360 - 15
    EXPECT_EQ(out.guideTop, 6345);            // the hidden guide panel waits below the column
    EXPECT_EQ(out.treeHeight, 3015);          // 6345 - (2700 + 42 * 15)
    EXPECT_EQ(out.statusBarWidth, 11475);
    EXPECT_EQ(out.statusBarTop, 6285);     // -15 + 6360 - 60
    EXPECT_EQ(out.miniControlLeft, 11130); // 3525 + 7860 - 255
    EXPECT_FALSE(out.mediaVisible);
    EXPECT_FALSE(out.mediaMenusEnabled);
    // The media strip has its place under the player even while hidden.
    EXPECT_EQ(out.slider, (TwipsRect{3525, 6345, 7425, 435}));
    EXPECT_EQ(out.mediaButton, (TwipsRect{10950, 6345, 435, 435}));
}

TEST(Layout, HidingTheStatusBarGrowsThePlayerBy301Twips)
{
    LayoutInput in = defaultWindow();
    in.statusBarShown = false;
    const LayoutResult out = computeLayout(in);
    EXPECT_EQ(out.player.height, 6661); // 6645 - (-1 - 15)
    EXPECT_EQ(out.channelColumnHeight, 6646);
    EXPECT_EQ(out.statusBarTop, 6586); // the hidden bar keeps its place under the player
}

TEST(Layout, HiddenChannelColumnLetsThePlayerFillTheWidth)
{
    LayoutInput in = defaultWindow();
    in.channelListShown = false;
    const LayoutResult out = computeLayout(in);
    EXPECT_EQ(out.channelColumnWidth, 0);
    EXPECT_EQ(out.player, (TwipsRect{-30, -15, 11415, 6360}));
    EXPECT_EQ(out.miniControlLeft, 11130); // -30 + 11415 - 255
}

TEST(Layout, FilePlayingShowsTheMediaStripUnderThePlayerOnlyWhenWanted)
{
    LayoutInput in = defaultWindow();
    in.filePlaying = true;
    const LayoutResult out = computeLayout(in);
    EXPECT_TRUE(out.mediaVisible);
    EXPECT_TRUE(out.mediaMenusEnabled);
    EXPECT_EQ(out.player, (TwipsRect{3525, -15, 7860, 5925})); // 6645 - (300 + 435 - 15)
    EXPECT_EQ(out.slider, (TwipsRect{3525, 5910, 7425, 435})); // right under the player
    EXPECT_EQ(out.mediaButton, (TwipsRect{10950, 5910, 435, 435}));
    EXPECT_EQ(out.channelColumnHeight, 6345); // 5925 + 435 - 15: the column keeps its height
    EXPECT_EQ(out.statusBarTop, 6285);        // -15 + 5925 + 435 - 60

    in.mediaControlShown = false;
    const LayoutResult hidden = computeLayout(in);
    EXPECT_FALSE(hidden.mediaVisible);
    EXPECT_TRUE(hidden.mediaMenusEnabled);
    EXPECT_EQ(hidden.player.height, 6360);
}

TEST(Layout, ShownEpgPanelSitsFlushWithTheColumnBottom)
{
    LayoutInput in = defaultWindow();
    in.guideShown = true;
    EXPECT_EQ(computeLayout(in).guideTop, 3645); // 6345 - 2700
}

TEST(Layout, MinimizedWindowIsNotPlaced)
{
    LayoutInput in = defaultWindow();
    in.minimized = true;
    in.channelListShown = false;
    const LayoutResult out = computeLayout(in);
    EXPECT_FALSE(out.placed);
    EXPECT_EQ(out.channelColumnWidth, 0); // set before the minimized check
    EXPECT_EQ(out.player, TwipsRect{});
}

TEST(Layout, TooSmallAWindowIsRaisedToTheMinimum)
{
    LayoutInput in = defaultWindow();
    in.windowWidth = 3000;
    in.windowHeight = 3000;
    in.innerHeight = 2685;
    const LayoutResult out = computeLayout(in);
    EXPECT_EQ(out.windowWidth, 4200);
    EXPECT_EQ(out.windowHeight, 4440);
    // The inner height grows with the window to 4125: 4125 - 285 = 3840; 4200 - 3615 = 585.
    EXPECT_EQ(out.player, (TwipsRect{3525, -15, 585, 3840}));
}

} // namespace

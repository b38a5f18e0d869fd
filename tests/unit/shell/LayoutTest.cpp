/*
 * Checks computeLayout, which turns a LayoutInput of window size and panel flags into a
 * LayoutResult of control rectangles in twips, plus visibility and menu states. Each test starts
 * from defaultWindow and changes one or two flags. Most expectations are written as sums of the
 * input sizes, so the offsets the layout applies show in the test.
 */
#include "core/shell/Layout.h"

#include <gtest/gtest.h>

namespace {

// The default window: 11475 x 6960 twips; menu bar and borders take 315 twips of its height.
LayoutInput defaultWindow()
{
    // Fields left unset keep their defaults. The tests below rely on chanlist, statbar and msmedia
    // being on, and on filePlaying, epgover and minimized being off.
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
    EXPECT_EQ(out.ccontWidth, 3555);
    EXPECT_EQ(out.player.left, 3525);
    // The player starts 30 twips left of the column's right edge, at 3525. Its width is the window
    // less the column and 60, so 11475 - 3555 - 60 = 7860.
    EXPECT_EQ(out.player.width, 11475 - 3555 - 60);
    EXPECT_EQ(out.player.top, -15);
    // The status bar reserves 300 twips, but the player top sits 15 above zero, so it loses 285:
    // 6645 - 285 = 6360.
    EXPECT_EQ(out.player.height, 6645 - (300 - 15));
    EXPECT_EQ(out.statbarWidth, 11475);
    // With the default window this gives -15 + 6360 - 60 = 6285.
    EXPECT_EQ(out.statbarTop, -15 + out.player.height - 60);
    EXPECT_EQ(out.ccontHeight, out.player.height - 15);
    EXPECT_FALSE(out.mediaVisible);
    EXPECT_FALSE(out.mediaMenusEnabled);
    EXPECT_EQ(out.epgframeTop, out.ccontHeight); // hidden EPG panel waits below the column
    // The column height is 6345 here; the fixed 2700 and 42 rows of 15 take 3330 of it, leaving
    // 3015 for the tree.
    EXPECT_EQ(out.treeHeight, out.ccontHeight - (2700 + 42 * 15));
    // The mini control is right-aligned 255 twips inside the player's right edge: 3525 + 7860 -
    // 255 = 11130.
    EXPECT_EQ(out.minicontrolLeft, out.player.left + out.player.width - 255);
}

TEST(Layout, HidingTheStatusBarGrowsThePlayerBy301Twips)
{
    LayoutInput in = defaultWindow();
    const int shown = computeLayout(in).player.height;
    in.statbar = false;
    // The player gains 301 twips, 16 more than the 285 the status bar took from it.
    EXPECT_EQ(computeLayout(in).player.height, shown + 301);
}

TEST(Layout, HiddenChannelColumnLetsThePlayerFillTheWidth)
{
    LayoutInput in = defaultWindow();
    in.chanlist = false;
    const LayoutResult out = computeLayout(in);
    EXPECT_EQ(out.ccontWidth, 0);
    // The same 30-twip overhang applies at the left window edge, so the player spans 11475 - 60 =
    // 11415.
    EXPECT_EQ(out.player.left, -30);
    EXPECT_EQ(out.player.width, 11475 - 60);
}

TEST(Layout, FilePlayingShowsTheMediaStripUnderThePlayerOnlyWhenWanted)
{
    LayoutInput in = defaultWindow();
    const int without = computeLayout(in).player.height;
    in.filePlaying = true;
    const LayoutResult out = computeLayout(in);
    EXPECT_TRUE(out.mediaVisible);
    EXPECT_TRUE(out.mediaMenusEnabled);
    // The media strip takes 435 twips of the player's height. The slider stops 435 short of the
    // player's right edge, leaving that square for mmcontrol.
    EXPECT_EQ(out.player.height, without - 435);
    EXPECT_EQ(out.slider.top, out.player.top + out.player.height);
    EXPECT_EQ(out.slider.left, out.player.left);
    EXPECT_EQ(out.slider.width, out.player.width - 435);
    EXPECT_EQ(out.mmcontrol.left, out.slider.left + out.slider.width);
    EXPECT_EQ(out.mmcontrol.top, out.slider.top);

    // With msmedia off, the strip is hidden and the player keeps its full height, but the media
    // menus stay enabled because a file is playing.
    in.msmedia = false;
    const LayoutResult hidden = computeLayout(in);
    EXPECT_FALSE(hidden.mediaVisible);
    EXPECT_TRUE(hidden.mediaMenusEnabled);
    EXPECT_EQ(hidden.player.height, without);
}

TEST(Layout, ShownEpgPanelSitsFlushWithTheColumnBottom)
{
    LayoutInput in = defaultWindow();
    in.epgover = true;
    const LayoutResult out = computeLayout(in);
    // The shown panel is 2700 tall, the same 2700 taken out of the tree height.
    EXPECT_EQ(out.epgframeTop, out.ccontHeight - 2700);
}

TEST(Layout, MinimizedWindowIsNotPlaced)
{
    LayoutInput in = defaultWindow();
    in.minimized = true;
    in.chanlist = false;
    const LayoutResult out = computeLayout(in);
    EXPECT_FALSE(out.placed);
    EXPECT_EQ(out.ccontWidth, 0); // set before the minimized check
}

TEST(Layout, TooSmallAWindowIsRaisedToTheMinimum)
{
    LayoutInput in = defaultWindow();
    in.windowWidth = 3000;
    in.windowHeight = 3000;
    in.innerHeight = 2685;
    const LayoutResult out = computeLayout(in);
    // The minimum is 4200 by 4440. The player height comes from the raised height less 315 and
    // 285, giving 3840; it does not come from the innerHeight given.
    EXPECT_EQ(out.windowWidth, 4200);
    EXPECT_EQ(out.windowHeight, 4440);
    EXPECT_EQ(out.player.height, 4440 - 315 - 285);
}

} // namespace

#pragma once

// Placement of the main window's panels, in twips, from the window size and the View menu's
// check marks. A pure function, so the arithmetic is tested without a window.

struct TwipsRect
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const TwipsRect&) const = default;
};

struct LayoutInput
{
    int windowWidth = 0;  // outer width
    int windowHeight = 0; // outer height
    int innerHeight = 0;  // height of the client area under the menu bar
    bool minimized = false;
    bool channelListShown = true;  // chanlist: the View check marks
    bool statusBarShown = true;    // statbar
    bool guideShown = false;       // epgover
    bool mediaControlShown = true; // msmedia
    bool filePlaying = false;      // the progress monitor runs
    int playerTop = -15;
    int channelColumnTop = 0; // ccont
    int sliderHeight = 435;
    int mediaButtonWidth = 435; // MMControl1
    int guideHeight = 2700;     // epgframe
    int miniControlWidth = 255; // minicontrol
    int px = 15;                // twips per pixel
    int py = 15;
};

struct LayoutResult
{
    bool mediaVisible = false;      // Slider1 and MMControl1
    bool mediaMenusEnabled = false; // Play / Pause, Jump Back, Jump Forward
    int channelColumnWidth = 0;
    bool placed = false; // false for a minimized window: nothing below is set
    int windowWidth = 0; // raised to the minimum size
    int windowHeight = 0;
    TwipsRect player;
    int channelColumnHeight = 0;
    int guideTop = 0;
    int treeHeight = 0;
    TwipsRect slider;
    TwipsRect mediaButton;
    int statusBarWidth = 0; // statbarx
    int statusBarTop = 0;
    int miniControlLeft = 0;
};

LayoutResult computeLayout(const LayoutInput& in);

namespace LayoutConstants {
constexpr int ChannelColumnWidth = 3555;
constexpr int MinWidth = 4200;
constexpr int MinHeight = 4440;
constexpr int DefaultWidth = 11475;
constexpr int DefaultHeight = 6960;
} // namespace LayoutConstants

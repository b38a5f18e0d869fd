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
    bool chanlist = true; // View check marks
    bool statbar = true;
    bool epgover = false;
    bool msmedia = true;
    bool filePlaying = false; // the progress monitor runs
    int playerTop = -15;
    int ccontTop = 0;
    int sliderHeight = 435;
    int mmcontrolWidth = 435;
    int epgframeHeight = 2700;
    int minicontrolWidth = 255;
    int px = 15; // twips per pixel
    int py = 15;
};

struct LayoutResult
{
    bool mediaVisible = false;      // Slider1 and MMControl1
    bool mediaMenusEnabled = false; // Play / Pause, Jump Back, Jump Forward
    int ccontWidth = 0;
    bool placed = false; // false for a minimized window: nothing below is set
    int windowWidth = 0; // raised to the minimum size
    int windowHeight = 0;
    TwipsRect player;
    int ccontHeight = 0;
    int epgframeTop = 0;
    int treeHeight = 0;
    TwipsRect slider;
    TwipsRect mmcontrol;
    int statbarWidth = 0;
    int statbarTop = 0;
    int minicontrolLeft = 0;
};

LayoutResult computeLayout(const LayoutInput& in);

namespace LayoutConstants {
constexpr int ChannelColumnWidth = 3555;
constexpr int MinWidth = 4200;
constexpr int MinHeight = 4440;
constexpr int DefaultWidth = 11475;
constexpr int DefaultHeight = 6960;
} // namespace LayoutConstants

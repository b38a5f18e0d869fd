/*
 * Turns the window size and the View check marks into twips positions for the player, slider,
 * media control, channel column, guide frame and status bar. A minimized window gets only the
 * visibility flags and its size unchanged.
 */
#include "core/shell/Layout.h"

#include <algorithm>

LayoutResult computeLayout(const LayoutInput& in)
{
    using namespace LayoutConstants;
    LayoutResult out;
    out.mediaVisible = in.filePlaying && in.msmedia;
    out.mediaMenusEnabled = in.filePlaying;
    const int media = out.mediaVisible ? in.sliderHeight : 0;
    out.ccontWidth = in.chanlist ? ChannelColumnWidth : 0;
    // A hidden status bar gives -1, so the player gains 301 twips rather than 300.
    const int status = in.statbar ? 300 : -1;
    out.windowWidth = in.windowWidth;
    out.windowHeight = in.windowHeight;
    if (in.minimized)
        return out;

    out.placed = true;
    out.windowWidth = std::max(in.windowWidth, MinWidth);
    out.windowHeight = std::max(in.windowHeight, MinHeight);
    // The inner height grows by as much as the minimum raised the outer height: 4000 outer and
    // 3200 inner become 4440 and 3640.
    const int innerHeight = in.innerHeight + (out.windowHeight - in.windowHeight);

    TwipsRect& player = out.player;
    player.left = out.ccontWidth - 2 * in.px;
    player.top = in.playerTop;
    player.height = innerHeight - (status + media - in.py);
    player.width = out.windowWidth - (out.ccontWidth + 4 * in.px);

    out.ccontHeight = player.height + media - in.py;
    out.epgframeTop = in.epgover ? out.ccontHeight - in.epgframeHeight : in.ccontTop + out.ccontHeight;
    out.treeHeight = out.ccontHeight - (in.epgframeHeight + 42 * in.py);

    out.slider = {player.left, player.top + player.height, player.width - in.mmcontrolWidth, in.sliderHeight};
    out.mmcontrol = {out.slider.left + out.slider.width, out.slider.top, in.mmcontrolWidth, in.sliderHeight};

    out.statbarWidth = out.windowWidth;
    out.statbarTop = player.top + player.height + media - 4 * in.py;

    out.minicontrolLeft = player.left + player.width - in.minicontrolWidth;
    return out;
}

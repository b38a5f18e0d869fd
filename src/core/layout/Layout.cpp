/*
 * Derives every panel's placement from the window size, the View check marks and the
 * twips-per-pixel metrics, in one pass with no state. Visibility comes first; a minimized window
 * stops there, and otherwise sizes are clamped to the minimum before the rectangles are computed.
 */
#include "core/layout/Layout.h"

#include <algorithm>

LayoutResult computeLayout(const LayoutInput& in)
{
    using namespace LayoutConstants;
    LayoutResult out;
    out.mediaVisible = in.filePlaying && in.mediaControlShown;
    out.mediaMenusEnabled = in.filePlaying;
    // The slider row takes height only while visible.
    const int media = out.mediaVisible ? in.sliderHeight : 0;
    out.channelColumnWidth = in.channelListShown ? ChannelColumnWidth : 0;
    // The status contribution is 300 when shown and -1 otherwise. It enters player.height =
    // innerHeight - status - media + py.
    const int status = in.statusBarShown ? 300 : -1;
    out.windowWidth = in.windowWidth;
    out.windowHeight = in.windowHeight;
    if (in.minimized)
        return out;

    out.placed = true;
    out.windowWidth = std::max(in.windowWidth, MinWidth);
    out.windowHeight = std::max(in.windowHeight, MinHeight);
    // The client area grows by as much as the window was raised. For example, a windowHeight of
    // 4000 raised to 4440 turns an innerHeight of 3300 into 3740.
    const int innerHeight = in.innerHeight + (out.windowHeight - in.windowHeight);

    TwipsRect& player = out.player;
    // For example, with defaults 11475 wide and the list shown: left = 3555 - 30 = 3525, width =
    // 11475 - (3555 + 60) = 7860.
    player.left = out.channelColumnWidth - 2 * in.px;
    player.top = in.playerTop;
    player.height = innerHeight - (status + media - in.py);
    player.width = out.windowWidth - (out.channelColumnWidth + 4 * in.px);

    out.channelColumnHeight = player.height + media - in.py;
    // When shown, the guide sits guideHeight above the column's bottom. When hidden, it is placed
    // past the column's end.
    out.guideTop = in.guideShown ? out.channelColumnHeight - in.guideHeight
                                 : in.channelColumnTop + out.channelColumnHeight;
    out.treeHeight = out.channelColumnHeight - (in.guideHeight + 42 * in.py);

    out.slider = {player.left, player.top + player.height, player.width - in.mediaButtonWidth,
                  in.sliderHeight};
    out.mediaButton = {out.slider.left + out.slider.width, out.slider.top, in.mediaButtonWidth,
                       in.sliderHeight};

    out.statusBarWidth = out.windowWidth;
    out.statusBarTop = player.top + player.height + media - 4 * in.py;

    out.miniControlLeft = player.left + player.width - in.miniControlWidth;
    return out;
}

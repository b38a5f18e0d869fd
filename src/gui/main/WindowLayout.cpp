/*
 * Gathers the window's current sizes and the View menu's check marks into a LayoutInput in twips,
 * runs computeLayout, and writes its LayoutResult back to the widgets in pixels. computeLayout
 * holds all the arithmetic. apply only converts units and sets geometry, so each call starts again
 * from the widgets' present state.
 */
#include "gui/main/WindowLayout.h"

#include "core/layout/Layout.h"
#include "core/playback/MediaControls.h"
#include "gui/channels/ChannelPanel.h"
#include "gui/common/Twips.h"
#include "gui/epg/GuidePanel.h"
#include "gui/main/MainMenu.h"
#include "gui/main/StatusBar.h"
#include "gui/playback/MediaStrip.h"
#include "gui/playback/MiniControl.h"
#include "gui/playback/PlayerArea.h"

#include <QMainWindow>

void WindowLayout::apply()
{
    const Twips tw(&m_parts.window);
    LayoutInput in;
    in.windowWidth = tw.fromPxX(m_parts.window.width());
    in.windowHeight = tw.fromPxY(m_parts.window.height());
    in.innerHeight = tw.fromPxY(m_parts.client.height());
    in.minimized = m_parts.window.isMinimized();
    in.channelListShown = m_parts.viewMenu.channelList->isChecked();
    in.statusBarShown = m_parts.viewMenu.statusBar->isChecked();
    in.guideShown = m_parts.viewMenu.guide->isChecked();
    in.mediaControlShown = m_parts.viewMenu.mediaControl->isChecked();
    // The media strip counts as needed while MediaControls shows a file's progress.
    in.filePlaying = m_parts.media.showsProgress();
    in.playerTop = tw.fromPxY(m_parts.playerArea.y());
    in.channelColumnTop = tw.fromPxY(m_parts.channels.y());
    in.sliderHeight = tw.fromPxY(m_parts.mediaStrip.height());
    in.mediaButtonWidth = tw.fromPxX(m_parts.mediaStrip.buttonWidth());
    in.guideHeight = tw.fromPxY(m_parts.guide.height());
    in.miniControlWidth = tw.fromPxX(m_parts.miniControl.width());
    in.px = tw.perPixelX();
    in.py = tw.perPixelY();
    const LayoutResult out = computeLayout(in);

    // The strip, the control-menu entries and the column width are set before the placed check, so
    // they follow the result even when nothing else is placed.
    m_parts.mediaStrip.setShown(out.mediaVisible);
    for (QAction* entry :
         {m_parts.controlMenu.playPause, m_parts.controlMenu.jumpBack, m_parts.controlMenu.jumpForward})
        entry->setEnabled(out.mediaMenusEnabled);
    m_parts.channels.resize(tw.toPxX(out.channelColumnWidth), m_parts.channels.height());
    if (!out.placed)
        return;
    // When computeLayout changes the window size, the other widgets are left as they are in this
    // call.
    if (out.windowWidth != in.windowWidth || out.windowHeight != in.windowHeight) {
        m_parts.window.resize(tw.toPxX(out.windowWidth), tw.toPxY(out.windowHeight));
        return; // the resize lays the window out again
    }
    tw.place(&m_parts.playerArea, out.player);
    // The column's width was set above, so only its height changes here.
    m_parts.channels.resize(m_parts.channels.width(), tw.toPxY(out.channelColumnHeight));
    m_parts.guide.move(m_parts.guide.x(), tw.toPxY(out.guideTop));
    m_parts.channels.setTreeHeight(tw.toPxY(out.treeHeight));
    m_parts.mediaStrip.place(tw.toPx(out.slider), tw.toPx(out.mediaButton));
    // The status bar keeps its own height and always starts at the left edge.
    m_parts.statusBar.setGeometry(0, tw.toPxY(out.statusBarTop), tw.toPxX(out.statusBarWidth),
                                  m_parts.statusBar.height());
    m_parts.miniControl.move(tw.toPxX(out.miniControlLeft), m_parts.miniControl.y());
}

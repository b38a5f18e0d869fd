#include "gui/main/WindowLayout.h"

#include "core/playback/MediaControls.h"
#include "core/shell/Layout.h"
#include "gui/channels/ChannelPanel.h"
#include "gui/common/Twips.h"
#include "gui/epg/GuidePanel.h"
#include "gui/main/MainMenu.h"
#include "gui/main/MediaStrip.h"
#include "gui/main/MiniControl.h"
#include "gui/main/PlayerArea.h"
#include "gui/main/StatusBar.h"

#include <QMainWindow>

void WindowLayout::apply()
{
    const Twips tw(&m.window);
    LayoutInput in;
    in.windowWidth = tw.fromPxX(m.window.width());
    in.windowHeight = tw.fromPxY(m.window.height());
    in.innerHeight = tw.fromPxY(m.client.height());
    in.minimized = m.window.isMinimized();
    in.chanlist = m.menu.chanlist->isChecked();
    in.statbar = m.menu.statbar->isChecked();
    in.epgover = m.menu.epgover->isChecked();
    in.msmedia = m.menu.msmedia->isChecked();
    in.filePlaying = m.media.showsProgress();
    in.playerTop = tw.fromPxY(m.playerArea.y());
    in.ccontTop = tw.fromPxY(m.channels.y());
    in.sliderHeight = tw.fromPxY(m.mediaStrip.height());
    in.mmcontrolWidth = tw.fromPxX(m.mediaStrip.buttonWidth());
    in.epgframeHeight = tw.fromPxY(m.guide.height());
    in.minicontrolWidth = tw.fromPxX(m.miniControl.width());
    in.px = tw.perPixelX();
    in.py = tw.perPixelY();
    const LayoutResult out = computeLayout(in);

    m.mediaStrip.setShown(out.mediaVisible);
    for (QAction* entry : {m.menu.mplaypause, m.menu.mback, m.menu.mforward})
        entry->setEnabled(out.mediaMenusEnabled);
    m.channels.resize(tw.toPxX(out.ccontWidth), m.channels.height());
    if (!out.placed)
        return;
    if (out.windowWidth != in.windowWidth || out.windowHeight != in.windowHeight) {
        m.window.resize(tw.toPxX(out.windowWidth), tw.toPxY(out.windowHeight));
        return; // the resize lays the window out again
    }
    tw.place(&m.playerArea, out.player);
    m.channels.resize(m.channels.width(), tw.toPxY(out.ccontHeight));
    m.guide.move(m.guide.x(), tw.toPxY(out.epgframeTop));
    m.channels.setTreeHeight(tw.toPxY(out.treeHeight));
    m.mediaStrip.place(tw.toPx(out.slider), tw.toPx(out.mmcontrol));
    m.statusBar.setGeometry(0, tw.toPxY(out.statbarTop), tw.toPxX(out.statbarWidth), m.statusBar.height());
    m.miniControl.move(tw.toPxX(out.minicontrolLeft), m.miniControl.y());
}

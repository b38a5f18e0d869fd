#include "gui/main/ViewMenu.h"

#include "core/settings/Settings.h"
#include "core/shell/Layout.h"
#include "gui/channels/ChannelPanel.h"
#include "gui/common/Twips.h"
#include "gui/epg/GuidePanel.h"
#include "gui/main/MainMenu.h"
#include "gui/main/MiniControl.h"
#include "gui/main/StatusBar.h"
#include "gui/main/WindowLayout.h"

#include <QMainWindow>
#include <QScreen>

ViewMenu::ViewMenu(Parts parts, QObject* parent) : QObject(parent), m(parts), m_animator(this)
{
    connect(m.menu.chanlist, &QAction::triggered, this, &ViewMenu::toggleChannelList);
    connect(&m.channels, &ChannelPanel::closeClicked, m.menu.chanlist, &QAction::trigger);
    connect(m.menu.epgover, &QAction::triggered, this, &ViewMenu::toggleGuide);
    connect(&m.guide, &GuidePanel::closeClicked, m.menu.epgover, &QAction::trigger);
    connect(&m_animator, &PanelAnimator::finished, this, [this] {
        if (!m.menu.epgover->isChecked())
            m.guide.resize(m.guide.width(), 0);
        m.layout.apply();
    });
    connect(m.menu.statbar, &QAction::toggled, this, [this](bool shown) {
        m.statusBar.setVisible(shown);
        m.layout.apply();
    });
    connect(m.menu.miniconter, &QAction::toggled, &m.miniControl, &QWidget::setVisible);
    connect(m.menu.msmedia, &QAction::toggled, this, [this] { m.layout.apply(); });
    connect(m.menu.resscr, &QAction::triggered, this, &ViewMenu::resetScreen);
}

void ViewMenu::showPanels(const Settings& s)
{
    const Twips tw(&m.window);
    if (!s.showChannelList)
        m.channels.move(tw.toPxX(-ChannelPanel::WidthTwips), m.channels.y());
    if (!s.showGuide)
        m.guide.resize(m.guide.width(), 0);
    m.statusBar.setVisible(s.showStatusBar);
    m.miniControl.setVisible(s.showMiniControl);
}

void ViewMenu::toggleChannelList()
{
    // The menu has already moved the check mark.
    const Twips tw(&m.window);
    if (!m.menu.chanlist->isChecked()) {
        m_animator.slide(&m.channels, -tw.fromPxX(m.channels.width()), 0);
    } else {
        m.channels.resize(tw.toPxX(ChannelPanel::WidthTwips), m.channels.height());
        m_animator.slide(&m.channels, -15, 0);
    }
}

void ViewMenu::toggleGuide()
{
    const Twips tw(&m.window);
    const int columnHeight = tw.fromPxY(m.channels.height());
    if (!m.menu.epgover->isChecked()) {
        m_animator.slide(&m.guide, 0, tw.fromPxY(m.channels.y()) + columnHeight);
    } else {
        m.guide.resize(m.guide.width(), tw.toPxY(GuidePanel::HeightTwips));
        m_animator.slide(&m.guide, 0, columnHeight - GuidePanel::HeightTwips);
    }
}

void ViewMenu::resetScreen()
{
    const Twips tw(&m.window);
    m.window.setWindowState(Qt::WindowNoState);
    m.window.resize(tw.toPxX(LayoutConstants::DefaultWidth), tw.toPxY(LayoutConstants::DefaultHeight));
    const QSize screen = m.window.screen() ? m.window.screen()->geometry().size() : QSize(1024, 768);
    const QRect frame = m.window.frameGeometry();
    m.window.move(screen.width() / 2 - frame.width() / 2, screen.height() / 2 - frame.height() / 2);
}

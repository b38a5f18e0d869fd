/*
 * Connects the View menu's entries to the panels. The channel column and the guide slide through
 * one PanelAnimator. Each finished slide, status-bar toggle or media-control toggle calls
 * WindowLayout::apply, so the rest of the window follows. Panel close clicks trigger the menu
 * entries, which keeps each check mark and its panel in step.
 */
#include "gui/main/ViewMenu.h"

#include "core/layout/Layout.h"
#include "core/settings/Settings.h"
#include "gui/channels/ChannelPanel.h"
#include "gui/common/Twips.h"
#include "gui/epg/GuidePanel.h"
#include "gui/main/MainMenu.h"
#include "gui/main/StatusBar.h"
#include "gui/main/WindowLayout.h"
#include "gui/playback/MiniControl.h"

#include <QMainWindow>
#include <QScreen>

ViewMenu::ViewMenu(Parts parts, QObject* parent) : QObject(parent), m_parts(parts), m_animator(this)
{
    connect(m_parts.menu.channelList, &QAction::triggered, this, &ViewMenu::toggleChannelList);
    connect(&m_parts.channels, &ChannelPanel::closeClicked, m_parts.menu.channelList, &QAction::trigger);
    connect(m_parts.menu.guide, &QAction::triggered, this, &ViewMenu::toggleGuide);
    connect(&m_parts.guide, &GuidePanel::closeClicked, m_parts.menu.guide, &QAction::trigger);
    // After a slide the guide is squeezed to zero height if its entry is unchecked; the channel
    // column keeps its size off screen.
    connect(&m_animator, &PanelAnimator::finished, this, [this] {
        if (!m_parts.menu.guide->isChecked())
            m_parts.guide.resize(m_parts.guide.width(), 0);
        m_parts.layout.apply();
    });
    connect(m_parts.menu.statusBar, &QAction::toggled, this, [this](bool shown) {
        m_parts.statusBar.setVisible(shown);
        m_parts.layout.apply();
    });
    connect(m_parts.menu.miniControl, &QAction::toggled, &m_parts.miniControl, &QWidget::setVisible);
    connect(m_parts.menu.mediaControl, &QAction::toggled, this, [this] { m_parts.layout.apply(); });
    connect(m_parts.menu.resetScreen, &QAction::triggered, this, &ViewMenu::resetScreen);
}

void ViewMenu::showPanels(const Settings& s)
{
    const Twips tw(&m_parts.window);
    // This gives the same end states that the slides and the finished handler reach: the column
    // one width left of the window, the guide at zero height.
    if (!s.showChannelList)
        m_parts.channels.move(tw.toPxX(-ChannelPanel::WidthTwips), m_parts.channels.y());
    if (!s.showGuide)
        m_parts.guide.resize(m_parts.guide.width(), 0);
    m_parts.statusBar.setVisible(s.showStatusBar);
    m_parts.miniControl.setVisible(s.showMiniControl);
}

void ViewMenu::toggleChannelList()
{
    // The menu has already moved the check mark.
    const Twips tw(&m_parts.window);
    if (!m_parts.menu.channelList->isChecked()) {
        // Sliding out moves the left edge to minus the column's own width; a column 3000 twips
        // wide ends at -3000, with its right edge at 0.
        m_animator.slide(&m_parts.channels, -tw.fromPxX(m_parts.channels.width()), 0);
    } else {
        // The column gets its design width back before sliding in to -15.
        m_parts.channels.resize(tw.toPxX(ChannelPanel::WidthTwips), m_parts.channels.height());
        m_animator.slide(&m_parts.channels, -15, 0);
    }
}

void ViewMenu::toggleGuide()
{
    const Twips tw(&m_parts.window);
    const int columnHeight = tw.fromPxY(m_parts.channels.height());
    if (!m_parts.menu.guide->isChecked()) {
        // Hiding moves the guide's top to the column's bottom (its top plus its height).
        m_animator.slide(&m_parts.guide, 0, tw.fromPxY(m_parts.channels.y()) + columnHeight);
    } else {
        m_parts.guide.resize(m_parts.guide.width(), tw.toPxY(GuidePanel::HeightTwips));
        // The guide gets its full height first, then slides so its bottom meets the column's
        // height. If the column were 6000 twips high and HeightTwips 1800, the top would go to
        // 4200.
        m_animator.slide(&m_parts.guide, 0, columnHeight - GuidePanel::HeightTwips);
    }
}

void ViewMenu::resetScreen()
{
    const Twips tw(&m_parts.window);
    m_parts.window.setWindowState(Qt::WindowNoState);
    m_parts.window.resize(tw.toPxX(LayoutConstants::DefaultWidth), tw.toPxY(LayoutConstants::DefaultHeight));
    // A window with no screen is centred as if on 1024x768.
    const QSize screen =
        m_parts.window.screen() ? m_parts.window.screen()->geometry().size() : QSize(1024, 768);
    const QRect frame = m_parts.window.frameGeometry();
    // Centring uses the frame geometry, so the title bar and borders count.
    m_parts.window.move(screen.width() / 2 - frame.width() / 2, screen.height() / 2 - frame.height() / 2);
}

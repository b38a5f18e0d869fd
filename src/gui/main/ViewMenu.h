#pragma once

#include "gui/main/PanelAnimator.h"

#include <QObject>

class ChannelPanel;
class GuidePanel;
class MiniControl;
class QMainWindow;
class StatusBar;
class WindowLayout;
struct ViewActions;
struct Settings;

// The View menu's panels: the channel column and the guide panel slide in and out, the status bar
// and the mini control show or hide, Show Media Control and Reset Screen lay the window out again.
class ViewMenu final : public QObject
{
    Q_OBJECT
public:
    struct Parts
    {
        QMainWindow& window;
        ViewActions& menu;
        ChannelPanel& channels;
        GuidePanel& guide;
        StatusBar& statusBar;
        MiniControl& miniControl;
        WindowLayout& layout;
    };

    explicit ViewMenu(Parts parts, QObject* parent = nullptr);

    // The panels as the settings want them at start, without sliding.
    void showPanels(const Settings& settings);
    void resetScreen();

private:
    void toggleChannelList();
    void toggleGuide();

    Parts m_parts;
    PanelAnimator m_animator;
};

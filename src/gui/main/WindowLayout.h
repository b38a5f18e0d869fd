#pragma once

class ChannelPanel;
class GuidePanel;
class MediaControls;
class MediaStrip;
class MiniControl;
class PlayerArea;
class QMainWindow;
class QWidget;
class StatusBar;
struct MainMenu;

// Places the main window's parts (Form_Resize) from the window's size and the View menu's check
// marks, by the layout arithmetic in twips; the media strip shows while a file plays.
class WindowLayout
{
public:
    struct Parts
    {
        QMainWindow& window;
        QWidget& client;
        ChannelPanel& channels;
        GuidePanel& guide;
        PlayerArea& playerArea;
        MediaStrip& mediaStrip;
        StatusBar& statusBar;
        MiniControl& miniControl;
        MainMenu& menu;
        const MediaControls& media;
    };

    explicit WindowLayout(Parts parts) : m(parts) {}
    void apply();

private:
    Parts m;
};

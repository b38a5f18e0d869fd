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
struct ControlActions;
struct ViewActions;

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
        const ViewActions& viewMenu;
        const ControlActions& controlMenu;
        const MediaControls& media;
    };

    explicit WindowLayout(Parts parts) : m_parts(parts) {}
    void apply();

private:
    Parts m_parts;
};

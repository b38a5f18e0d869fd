#pragma once

#include "core/playback/PlaybackView.h"

#include <QObject>

class ChannelTree;
class GuidePanel;
class MediaControls;
class MediaStrip;
class OutputController;
class PlaybackSession;
class Player;
class PlayerArea;
class StatusBar;
struct AudioActions;
struct ControlActions;
struct StreamActions;
struct ViewActions;

// Shows what the playback reports, in the window's parts, and lets the playback entries of the
// menus (Audio, Control, Stream, Wallpaper Mode, Force Aspect Ratio) act on it.
class PlaybackPresenter final : public QObject
{
    Q_OBJECT
public:
    struct Parts
    {
        PlaybackSession& session;
        MediaControls& media;
        OutputController& output;
        Player& player;
        AudioActions& audioMenu;
        ControlActions& controlMenu;
        StreamActions& streamMenu;
        ViewActions& viewMenu;
        ChannelTree& tree;
        GuidePanel& guide;
        PlayerArea& playerArea;
        MediaStrip& mediaStrip;
        StatusBar& statusBar;
    };

    PlaybackPresenter(Parts parts, QObject* parent = nullptr);

Q_SIGNALS:
    void switchRequested(int nodeNumber);
    void problem(const QString& message);

private:
    void showSession();
    void render(const PlaybackView& now);
    void renderStatus(const PlaybackView& was, const PlaybackView& now);
    void showMedia();
    void showOutput();
    void connectAudioMenu();
    void connectControlMenu();
    void connectStreamMenu();
    void connectViewMenu();

    Parts m_parts;
    PlaybackView m_shown; // what the window shows of the playback
};

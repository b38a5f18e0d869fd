#pragma once

#include "core/desktop/MprisPlayer.h"
#include "core/desktop/ScreenSaverGuard.h"

#include <QObject>

class MediaControls;
class PlaybackSession;
class Player;
class QWidget;
struct MainMenu;

// What plays, gathered from the window's playback for the desktop (its media controls, its
// screensaver), and the desktop's commands carried out as the window's own: the one place that
// knows both sides.
class NowPlayingFeed final : public QObject
{
    Q_OBJECT
public:
    struct Parts
    {
        PlaybackSession& session;
        MediaControls& media;
        Player& player;
        MainMenu& menu;
        QWidget& window;
    };

    explicit NowPlayingFeed(Parts parts, QObject* parent = nullptr);

    MprisPlayer& mpris() { return m_mpris; }
    ScreenSaverGuard& screenSaver() { return m_screenSaver; }

private:
    void gather();
    void carryOut();
    void publish();

    Parts m;
    NowPlaying m_now;
    MprisPlayer m_mpris;
    ScreenSaverGuard m_screenSaver;
};

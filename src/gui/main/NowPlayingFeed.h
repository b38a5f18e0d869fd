#pragma once

#include "core/desktop/MprisPlayer.h"
#include "core/desktop/ScreenSaverGuard.h"
#include "core/playback/PlaybackView.h"

#include <QObject>

class MediaControls;
class PlaybackSession;
class Player;
class QWidget;
struct ControlActions;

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
        ControlActions& controlMenu;
        QWidget& window;
    };

    explicit NowPlayingFeed(Parts parts, QObject* parent = nullptr);

    MprisPlayer& mpris() { return m_mpris; }
    ScreenSaverGuard& screenSaver() { return m_screenSaver; }

private:
    void gather();
    void carryOut();
    void publish();

    Parts m_parts;
    NowPlaying m_now;
    PlaybackView m_shown; // the playback as last heard of
    MprisPlayer m_mpris;
    ScreenSaverGuard m_screenSaver;
};

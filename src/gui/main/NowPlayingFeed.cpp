/*
 * Keeps one NowPlaying record in step with the window's playback and sends it whole to the MPRIS
 * player and the screensaver guard on each change. gather() updates the record from signals of the
 * session, its guide fetcher and the media controls. carryOut() turns MPRIS requests into calls on
 * the session, player, control-menu actions and window. Both run in the constructor, so nothing is
 * published before the first of those signals.
 */
#include "gui/main/NowPlayingFeed.h"

#include "core/playback/MediaControls.h"
#include "core/playback/PlaybackSession.h"
#include "core/playback/Player.h"
#include "gui/main/MainMenu.h"

#include <QWidget>

NowPlayingFeed::NowPlayingFeed(Parts parts, QObject* parent) : QObject(parent), m_parts(parts)
{
    m_mpris.setObjectName(QStringLiteral("mpris"));
    m_screenSaver.setObjectName(QStringLiteral("screenSaver"));
    gather();
    carryOut();
}

void NowPlayingFeed::gather()
{
    using Status = NowPlaying::Status;
    connect(&m_parts.session, &PlaybackSession::viewChanged, this, [this](const PlaybackView& now) {
        // The previous view is kept only to be compared with the new one.
        const PlaybackView was = std::exchange(m_shown, now);
        // A change in playerStarts is a new start of the player. The item number goes up by one so
        // the desktop sees a new track, the programme is left empty, and length and position start
        // at zero.
        if (now.playerStarts != was.playerStarts)
            m_now = {m_now.item + 1,
                     Status::Playing,
                     m_parts.session.shownName(),
                     {},
                     now.playsFile,
                     !now.soundOnly,
                     0,
                     0};
        else if (now.phase == Phase::Zapping && was.phase != Phase::Zapping)
            m_now.event.clear(); // another channel: its programme is not known yet
        else
            return;
        publish();
    });
    connect(&m_parts.session.guide(), &GuideFetcher::eventChanged, this, [this](const QString& event) {
        m_now.event = event;
        publish();
    });
    connect(&m_parts.media, &MediaControls::playingShown, this, [this](bool playing) {
        // A pause report turns only a loaded, not stopped item into Paused, so the Stopped set by
        // nothingLoaded stays until something plays again.
        if (m_now.hasItem() && (playing || m_now.status != Status::Stopped))
            m_now.status = playing ? Status::Playing : Status::Paused;
        publish();
    });
    connect(&m_parts.media, &MediaControls::nothingLoaded, this, [this] {
        m_now.status = Status::Stopped;
        publish();
    });
    connect(&m_parts.media, &MediaControls::sliderValueChanged, this, [this](int value) {
        m_now.lengthUs = m_parts.player.lengthMs() * 1000;
        // With a 90 000 ms length, lengthUs is 90 000 000, and a slider at half of SliderMaximum
        // gives a position of 45 000 000 µs.
        m_now.positionUs = m_now.lengthUs * value / MediaControls::SliderMaximum;
        publish();
    });
}

void NowPlayingFeed::carryOut()
{
    connect(&m_mpris, &MprisPlayer::playPauseRequested, &m_parts.media, &MediaControls::playPause);
    connect(&m_mpris, &MprisPlayer::stopRequested, this, [this] {
        m_parts.session.stopAll();
        m_parts.player.clear();
        m_parts.media.progressTick(); // the monitor finds nothing loaded and shows the player stopped
    });
    // Next triggers the channel-down action and Previous the channel-up action, so both behave
    // exactly as those menu entries do.
    connect(&m_mpris, &MprisPlayer::nextRequested, m_parts.controlMenu.channelDown, &QAction::trigger);
    connect(&m_mpris, &MprisPlayer::previousRequested, m_parts.controlMenu.channelUp, &QAction::trigger);
    connect(&m_mpris, &MprisPlayer::raiseRequested, this, [this] {
        m_parts.window.showNormal();
        m_parts.window.raise();
        m_parts.window.activateWindow();
    });
    connect(&m_mpris, &MprisPlayer::quitRequested, &m_parts.window, &QWidget::close);
    connect(&m_mpris, &MprisPlayer::seekRequested, this, [this](qint64 positionUs) {
        // A seek is ignored until a length is known, which also keeps the division below from
        // dividing by zero. It reverses the slider-to-microseconds sum used in gather().
        if (m_now.lengthUs > 0)
            m_parts.media.seekTo(int(positionUs * MediaControls::SliderMaximum / m_now.lengthUs));
    });
}

void NowPlayingFeed::publish()
{
    m_mpris.update(m_now);
    m_screenSaver.update(m_now);
}

#include "gui/main/NowPlayingFeed.h"

#include "core/playback/MediaControls.h"
#include "core/playback/PlaybackSession.h"
#include "core/playback/Player.h"
#include "gui/main/MainMenu.h"

#include <QWidget>

NowPlayingFeed::NowPlayingFeed(Parts parts, QObject* parent) : QObject(parent), m(parts)
{
    m_mpris.setObjectName(QStringLiteral("mpris"));
    m_screenSaver.setObjectName(QStringLiteral("screenSaver"));
    gather();
    carryOut();
}

void NowPlayingFeed::gather()
{
    using Status = NowPlaying::Status;
    connect(&m.session, &PlaybackSession::playerStarted, this, [this](bool isFile) {
        m_now = {
            m_now.item + 1, Status::Playing, m.session.shownName(), {}, isFile, !m.session.soundOnly(), 0, 0};
        publish();
    });
    connect(&m.session, &PlaybackSession::guideReset, this, [this] {
        m_now.event.clear();
        publish();
    });
    connect(&m.session.guide(), &GuideFetcher::eventChanged, this, [this](const QString& event) {
        m_now.event = event;
        publish();
    });
    connect(&m.media, &MediaControls::playingShown, this, [this](bool playing) {
        if (m_now.hasItem() && (playing || m_now.status != Status::Stopped))
            m_now.status = playing ? Status::Playing : Status::Paused;
        publish();
    });
    connect(&m.media, &MediaControls::nothingLoaded, this, [this] {
        m_now.status = Status::Stopped;
        publish();
    });
    connect(&m.media, &MediaControls::sliderValueChanged, this, [this](int value) {
        m_now.lengthUs = m.player.lengthMs() * 1000;
        m_now.positionUs = m_now.lengthUs * value / MediaControls::SliderMaximum;
        publish();
    });
}

void NowPlayingFeed::carryOut()
{
    connect(&m_mpris, &MprisPlayer::playPauseRequested, &m.media, &MediaControls::playPause);
    connect(&m_mpris, &MprisPlayer::stopRequested, this, [this] {
        m.session.stopAll();
        m.player.clear();
        m.media.progressTick(); // the monitor finds nothing loaded and shows the player stopped
    });
    connect(&m_mpris, &MprisPlayer::nextRequested, m.menu.mchandown, &QAction::trigger);
    connect(&m_mpris, &MprisPlayer::previousRequested, m.menu.mchanup, &QAction::trigger);
    connect(&m_mpris, &MprisPlayer::raiseRequested, this, [this] {
        m.window.showNormal();
        m.window.raise();
        m.window.activateWindow();
    });
    connect(&m_mpris, &MprisPlayer::quitRequested, &m.window, &QWidget::close);
    connect(&m_mpris, &MprisPlayer::seekRequested, this, [this](qint64 positionUs) {
        if (m_now.lengthUs > 0)
            m.media.seekTo(int(positionUs * MediaControls::SliderMaximum / m_now.lengthUs));
    });
}

void NowPlayingFeed::publish()
{
    m_mpris.update(m_now);
    m_screenSaver.update(m_now);
}

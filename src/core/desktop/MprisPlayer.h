#pragma once

#include "core/desktop/NowPlaying.h"

#include <QObject>
#include <QStringList>
#include <QVariantMap>

// The player as the desktop's media keys, panel applet and lock screen see it (the MPRIS media
// player interface): its properties, made from what plays, with the names of those that changed at
// each update, and the desktop's commands, passed on as requests once checked against what plays.
class MprisPlayer final : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    void update(const NowPlaying& now);
    const NowPlaying& now() const { return m_now; }

    QString playbackStatus() const; // "Playing", "Paused" or "Stopped"
    // xesam:artist (the channel), xesam:title (its programme) and, for files, mpris:length; the
    // track's id is apart, since the bus gives it a type of its own.
    QVariantMap metadata() const;
    QString trackId() const;
    qint64 position() const { return m_now.positionUs; }
    bool canPlay() const { return m_now.hasItem(); }
    bool canSeek() const { return m_now.hasItem() && m_now.isFile; }

    void play();
    void pause();
    void playPause();
    void stop();
    void next();
    void previous();
    void seek(qint64 offsetUs);
    void setPosition(const QString& trackId, qint64 positionUs);
    // The root interface's: the window comes to the front, or closes.
    void raise() { Q_EMIT raiseRequested(); }
    void quit() { Q_EMIT quitRequested(); }

Q_SIGNALS:
    void propertiesChanged(const QStringList& names); // of the Player interface
    void seeked(qint64 positionUs);

    void playPauseRequested();
    void stopRequested();
    void nextRequested();
    void previousRequested();
    void seekRequested(qint64 positionUs);
    void raiseRequested();
    void quitRequested();

private:
    void seekTo(qint64 positionUs);

    NowPlaying m_now;
};

/*
 * Presents the player's state to the MPRIS2 Player interface. update() stores a new NowPlaying and
 * emits propertiesChanged with the names whose values differ; the getters read the stored state.
 * The control methods turn MPRIS calls into request signals for the player, and a seek updates the
 * stored position at once.
 */
#include "core/desktop/MprisPlayer.h"

void MprisPlayer::update(const NowPlaying& now)
{
    // The old state is kept only to compare each property with the new one.
    const NowPlaying before = std::exchange(m_now, now);
    QStringList changed;
    if (before.status != now.status)
        changed << QStringLiteral("PlaybackStatus");
    // positionUs is not compared, so playback moving on alone announces nothing.
    if (before.item != now.item || before.name != now.name || before.event != now.event ||
        before.isFile != now.isFile || before.lengthUs != now.lengthUs)
        changed << QStringLiteral("Metadata");
    if (before.hasItem() != now.hasItem())
        changed << QStringList{QStringLiteral("CanPlay"), QStringLiteral("CanPause"),
                               QStringLiteral("CanGoNext"), QStringLiteral("CanGoPrevious")};
    // Seeking depends on whether the item is a file as well as on having one.
    if (before.hasItem() != now.hasItem() || before.isFile != now.isFile)
        changed << QStringLiteral("CanSeek");
    if (!changed.isEmpty())
        Q_EMIT propertiesChanged(changed);
}

QString MprisPlayer::playbackStatus() const
{
    switch (m_now.status) {
    case NowPlaying::Status::Playing:
        return QStringLiteral("Playing");
    case NowPlaying::Status::Paused:
        return QStringLiteral("Paused");
    case NowPlaying::Status::Stopped:
        break;
    }
    return QStringLiteral("Stopped");
}

QString MprisPlayer::trackId() const
{
    if (!m_now.hasItem())
        return QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack");
    // A new item gives a new id, so a setPosition() aimed at the old item is ignored.
    return QStringLiteral("/org/orvane/track/%1").arg(m_now.item);
}

QVariantMap MprisPlayer::metadata() const
{
    QVariantMap map;
    if (!m_now.hasItem())
        return map;
    map.insert(QStringLiteral("xesam:artist"), QStringList{m_now.name});
    if (!m_now.event.isEmpty())
        map.insert(QStringLiteral("xesam:title"), m_now.event);
    // Left out when the length is 0, which stands for unknown.
    if (m_now.isFile && m_now.lengthUs > 0)
        map.insert(QStringLiteral("mpris:length"), m_now.lengthUs);
    return map;
}

void MprisPlayer::play()
{
    // The player gets only a toggle, so play() and pause() check the status so that the toggle
    // never goes the wrong way.
    if (canPlay() && m_now.status != NowPlaying::Status::Playing)
        Q_EMIT playPauseRequested();
}

void MprisPlayer::pause()
{
    if (m_now.status == NowPlaying::Status::Playing)
        Q_EMIT playPauseRequested();
}

void MprisPlayer::playPause()
{
    if (canPlay())
        Q_EMIT playPauseRequested();
}

void MprisPlayer::stop()
{
    if (m_now.status != NowPlaying::Status::Stopped)
        Q_EMIT stopRequested();
}

void MprisPlayer::next()
{
    Q_EMIT nextRequested();
}

void MprisPlayer::previous()
{
    Q_EMIT previousRequested();
}

void MprisPlayer::seek(qint64 offsetUs)
{
    if (!canSeek())
        return;
    // Position 30 s, offset −45 s: target −15 s, clamped to 0. Length 60 s, offset +40 s: 70 s is
    // past the end, so the next item is asked for.
    const qint64 target = m_now.positionUs + offsetUs;
    if (m_now.lengthUs > 0 && target > m_now.lengthUs)
        Q_EMIT nextRequested(); // past the end is the next item
    else
        seekTo(std::max<qint64>(0, target));
}

void MprisPlayer::setPosition(const QString& trackId, qint64 positionUs)
{
    // A position for another track than the current one, or outside this one, is ignored.
    if (canSeek() && trackId == this->trackId() && positionUs >= 0 &&
        (m_now.lengthUs == 0 || positionUs <= m_now.lengthUs))
        seekTo(positionUs);
}

void MprisPlayer::seekTo(qint64 positionUs)
{
    Q_EMIT seekRequested(positionUs);
    // Stored before the player answers, so the next relative seek starts from the new position.
    m_now.positionUs = positionUs;
    Q_EMIT seeked(positionUs);
}

/*
 * Keeps the position slider, the play button and the status text in step with the player while a
 * file plays. playerStarted() switches the progress timer on for files, and progressTick() mirrors
 * the player's position into the slider. The slider handlers pause that timer while the user drags
 * and seek when the handle is released.
 */
#include "core/playback/MediaControls.h"

#include "core/output/OutputController.h"
#include "core/playback/Player.h"

#include <cmath>

MediaControls::MediaControls(Player& player, const OutputController& output, const StatusTexts& texts,
                             QObject* parent)
    : QObject(parent), m_player(player), m_output(output), m_texts(texts)
{
    m_progress.setParent(this);
    m_progress.setObjectName(QStringLiteral("Timer5"));
    m_progress.setInterval(ProgressIntervalMs);
    connect(&m_progress, &QTimer::timeout, this, &MediaControls::progressTick);
}

void MediaControls::setProgress(bool on)
{
    // The timer follows every call, but progressChanged is emitted only when the shown state
    // changes.
    if (on)
        m_progress.start();
    else
        m_progress.stop();
    if (on != m_showsProgress) {
        m_showsProgress = on;
        Q_EMIT progressChanged(on);
    }
}

void MediaControls::setSlider(int value)
{
    m_slider = std::clamp(value, 0, SliderMaximum);
    Q_EMIT sliderValueChanged(m_slider);
}

void MediaControls::setPlaying(bool playing)
{
    m_playing = playing;
    Q_EMIT playingShown(playing);
}

void MediaControls::playerStarted(bool isFile, const QString& shownName)
{
    m_shownName = shownName;
    if (isFile) {
        setSlider(0);
        m_dragged.reset();
    }
    setProgress(isFile);
}

void MediaControls::stopProgress()
{
    setProgress(false);
}

void MediaControls::progressTick()
{
    const float position = m_player.position();
    if (position > 0 && position <= 1) {
        // A position of 0.4567 becomes slider value 457, and without a running output the status
        // shows 45%.
        setSlider(int(std::lround(position * SliderMaximum)));
        if (!m_output.running())
            showPercent();
    } else {
        setSlider(0);
    }
    setPlaying(m_player.isPlaying());
    // When nothing is loaded, progress ends and the playing state set just before is overridden.
    if (position == Player::NothingLoaded) {
        setPlaying(false);
        setProgress(false);
        Q_EMIT statusTextChanged(m_shownName);
        setSlider(0);
        Q_EMIT nothingLoaded(m_texts.noOutput);
    }
}

void MediaControls::playPause()
{
    if (m_playing) {
        m_player.togglePause();
        setPlaying(false);
        return;
    }
    // After a stop nothing is loaded, so play asks for a restart instead of toggling pause.
    if (m_player.position() == Player::NothingLoaded) {
        Q_EMIT restartWanted(m_texts.switchingChannel);
    } else {
        m_player.togglePause();
        setProgress(true);
    }
    setPlaying(true);
}

void MediaControls::showPercent()
{
    // Dividing the slider value by ten gives whole percent: 537 shows as 53%.
    Q_EMIT statusTextChanged(m_shownName + QStringLiteral(" (%1%)").arg(m_slider / 10));
}

void MediaControls::seek()
{
    m_player.seek(float(m_slider) / SliderMaximum);
}

void MediaControls::jumpBack()
{
    sliderMoved(jumpedBack(m_slider));
    seek();
}

void MediaControls::jumpForward()
{
    sliderMoved(jumpedForward(m_slider));
    seek();
}

void MediaControls::sliderPressed()
{
    m_progress.stop(); // the monitor would move the handle away from the user's hand
}

void MediaControls::sliderMoved(int value)
{
    setSlider(value);
    m_dragged = m_slider;
    if (!m_output.running())
        showPercent();
}

void MediaControls::sliderReleased()
{
    // A release after a press with no move does not seek.
    if (m_dragged) {
        seek();
        m_dragged.reset();
    }
    // The timer stopped by sliderPressed starts again only while progress is shown.
    if (m_showsProgress)
        m_progress.start();
}

void MediaControls::seekTo(int value)
{
    // The move records the value as dragged, so the release seeks to it at once.
    sliderMoved(value);
    sliderReleased();
}

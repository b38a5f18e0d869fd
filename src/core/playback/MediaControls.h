#pragma once

#include "core/texts/StatusTexts.h"

#include <QObject>
#include <QTimer>
#include <optional>

class OutputController;
class Player;

// The transport of a playing file: the progress monitor that moves the position slider (Timer5,
// every 2.5 s while a file plays), play/pause, the jumps, and seeking with the slider. The slider
// runs from 0 to 1000, the player's relative position times 1000.
class MediaControls final : public QObject
{
    Q_OBJECT
public:
    static constexpr int ProgressIntervalMs = 2500;
    static constexpr int SliderMaximum = 1000;

    MediaControls(Player& player, const OutputController& output, const StatusTexts& texts,
                  QObject* parent = nullptr);

    // The player started: a file shows its progress from 0, live TV and radio none.
    void playerStarted(bool isFile, const QString& shownName);
    void stopProgress();
    // While a file plays, its media strip shows (the layout follows this).
    bool showsProgress() const { return m_showsProgress; }
    void progressTick(); // Timer5

    bool playing() const { return m_playing; } // the button shows "pause"
    void playPause();
    void jumpBack();
    void jumpForward();

    // Dragging the handle: the position follows on release.
    void sliderPressed();
    void sliderMoved(int value);
    void sliderReleased();
    // Any other move of the slider by the user (a click on the groove, the wheel, the keys).
    void seekTo(int value);
    int sliderValue() const { return m_slider; }

    static int jumpedBack(int value) { return value < 20 ? 0 : value - 20; }
    static int jumpedForward(int value) { return value > 980 ? SliderMaximum : value + 20; }

Q_SIGNALS:
    void progressChanged(bool shown); // the media strip and its menu entries follow
    void sliderValueChanged(int value);
    void playingShown(bool playing);
    void statusTextChanged(const QString& text);
    void restartWanted(const QString& coverText); // play after a stop starts the channel again
    void nothingLoaded(const QString& coverText);

private:
    void setProgress(bool on);
    void setSlider(int value);
    void setPlaying(bool playing);
    void showPercent();
    void seek();

    Player& m_player;
    const OutputController& m_output;
    const StatusTexts& m_texts;
    QString m_shownName;
    int m_slider = 0;
    std::optional<int> m_dragged; // xs_slide: where the user dragged to, until released
    bool m_playing = true;
    bool m_showsProgress = false;
    QTimer m_progress; // Timer5; paused while the user holds the slider
};

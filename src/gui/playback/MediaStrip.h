#pragma once

#include <QObject>

class QSlider;
class QWidget;
class GlyphButton;

// The media strip of a playing file: the position slider (Slider1, 0 to 1000) and the play/pause
// button (MMPause in its holder MMControl1). Dragging the handle reports press, moves and
// release; any other move by the user (a click on the groove, the wheel, the keys) asks to seek.
class MediaStrip final : public QObject
{
    Q_OBJECT
public:
    explicit MediaStrip(QWidget* parent);

    void setValue(int value);
    void setPlaying(bool playing); // the button then shows "pause"
    void setShown(bool shown);
    // Places the slider and the button under the player, in pixels.
    void place(const QRect& slider, const QRect& button);
    int height() const;
    int buttonWidth() const;

Q_SIGNALS:
    void pressed();
    void moved(int value);
    void released();
    void seekRequested(int value);
    void playPauseClicked();

private:
    QSlider* m_slider;
    QWidget* m_holder;
    GlyphButton* m_button;
};

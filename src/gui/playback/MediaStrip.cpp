/*
 * Builds the position slider and the play/pause button on the parent, places them in twips, and
 * re-emits their signals as its own. Callers push the position and the playing state in through
 * setValue and setPlaying. Both parts start hidden.
 */
#include "gui/playback/MediaStrip.h"

#include "gui/common/Named.h"
#include "gui/common/Panels.h"
#include "gui/common/Twips.h"

#include <QSlider>

MediaStrip::MediaStrip(QWidget* parent) : QObject(parent)
{
    const Twips tw(parent);
    m_slider = named<QSlider>(parent, "Slider1", Qt::Horizontal);
    // Every value that setValue takes and every signal reports uses this 0 to 1000 scale. A page
    // step of 20 moves the handle by 2 percent of the range per groove click or page key.
    m_slider->setRange(0, 1000);
    m_slider->setPageStep(20);
    tw.place(m_slider, {3480, 5400, 7275, 435});
    m_holder = named<QWidget>(parent, "MMControl1");
    tw.place(m_holder, {10800, 5460, 435, 405});
    m_button = new GlyphButton(m_holder, "MMPause");
    m_button->setText(QStringLiteral(";"));
    tw.place(m_button, {0, 0, 370, 370});
    // The slider and the button holder stay hidden until setShown(true).
    setShown(false);

    connect(m_slider, &QSlider::sliderPressed, this, &MediaStrip::pressed);
    connect(m_slider, &QSlider::sliderMoved, this, &MediaStrip::moved);
    connect(m_slider, &QSlider::sliderReleased, this, &MediaStrip::released);
    connect(m_slider, &QSlider::actionTriggered, this, [this](int action) {
        // The position the action leads to is already the slider's; a drag reports itself.
        if (action != QAbstractSlider::SliderMove && action != QAbstractSlider::SliderNoAction)
            Q_EMIT seekRequested(m_slider->sliderPosition());
    });
    connect(m_button, &GlyphButton::clicked, this, &MediaStrip::playPauseClicked);
}

void MediaStrip::setValue(int value)
{
    // While the user holds the handle, incoming positions are dropped, so the handle stays under
    // the pointer instead of jumping back.
    if (!m_slider->isSliderDown())
        m_slider->setValue(value);
}

void MediaStrip::setPlaying(bool playing)
{
    m_button->setText(playing ? QStringLiteral(";") : QStringLiteral("4"));
    m_button->update();
}

void MediaStrip::setShown(bool shown)
{
    m_slider->setVisible(shown);
    m_holder->setVisible(shown);
}

void MediaStrip::place(const QRect& slider, const QRect& button)
{
    m_slider->setGeometry(slider);
    m_holder->setGeometry(button);
}

int MediaStrip::height() const
{
    // This is the slider's height only; the button holder is not counted.
    return m_slider->height();
}

int MediaStrip::buttonWidth() const
{
    return m_holder->width();
}

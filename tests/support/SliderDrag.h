#pragma once

#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QtTest/QTest>

// Drags the slider's handle to the given share of its groove, as a user does.
inline void dragTo(QSlider* slider, double share)
{
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = option.sliderValue = slider->value();
    const QRect handle =
        slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
    const QPoint target(int(slider->width() * share), handle.center().y());
    QTest::mousePress(slider, Qt::LeftButton, {}, handle.center());
    QTest::mouseMove(slider, target);
    QTest::mouseRelease(slider, Qt::LeftButton, {}, target);
}

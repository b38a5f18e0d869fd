#pragma once

#include <QString>

// The media strip's slider runs from 0 to 1000; a jump moves it by 20 (2 % of the item).
inline int jumpBack(int value)
{
    return value < 20 ? 0 : value - 20;
}
inline int jumpForward(int value)
{
    return value > 980 ? 1000 : value + 20;
}

// "Name (45%)" for slider value 457.
inline QString sliderText(const QString& nicertext, int value)
{
    return nicertext + QStringLiteral(" (%1%)").arg(value / 10);
}

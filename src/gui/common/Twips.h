/*
 * Scales window layout rectangles given in twips to pixel geometry and back, using separate
 * integer factors for the two axes.
 */
#pragma once

#include "core/layout/Layout.h"

#include <QRect>
#include <QWidget>

// Converts between the window's twips and the screen's pixels (15 twips per pixel at 96 dpi).
class Twips
{
public:
    explicit Twips(const QWidget* reference);
    // These are fixed factors, independent of any screen.
    Twips(int perPixelX, int perPixelY) : m_x(perPixelX), m_y(perPixelY) {}
    int perPixelX() const { return m_x; }
    int perPixelY() const { return m_y; }

    // Integer division truncates: 100 twips at 15 per pixel give 6 pixels, and fromPxX(6) gives
    // back 90, not 100.
    int toPxX(int twips) const { return twips / m_x; }
    int toPxY(int twips) const { return twips / m_y; }
    int fromPxX(int px) const { return px * m_x; }
    int fromPxY(int px) const { return px * m_y; }

    QRect toPx(const TwipsRect& r) const
    {
        return {toPxX(r.left), toPxY(r.top), toPxX(r.width), toPxY(r.height)};
    }
    TwipsRect of(const QWidget* w) const
    {
        return {fromPxX(w->x()), fromPxY(w->y()), fromPxX(w->width()), fromPxY(w->height())};
    }
    void place(QWidget* w, const TwipsRect& r) const { w->setGeometry(toPx(r)); }

private:
    int m_x;
    int m_y;
};

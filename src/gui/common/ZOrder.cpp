/*
 * Toggles Qt's stays-on-top hint; since changing the window flags hides a window, a visible one is
 * shown again without taking focus.
 */
#include "gui/common/ZOrder.h"

#include <QWidget>

namespace {

void setStaysOnTop(QWidget* window, bool onTop)
{
    // Already as asked: nothing to do, and no hide-and-show flicker.
    if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop)
        return;
    const bool visible = window->isVisible();
    window->setAttribute(Qt::WA_ShowWithoutActivating, true);
    window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop); // hides the window
    if (visible)
        window->show();
    window->setAttribute(Qt::WA_ShowWithoutActivating, false);
}

} // namespace

void makeTopmost(QWidget* window)
{
    setStaysOnTop(window, true);
}
void makeNotTopmost(QWidget* window)
{
    setStaysOnTop(window, false);
}

/*
 * Keeps Always On Top and fullscreen for a window. The check mark on m_onTop decides:
 * applyAlwaysOnTop follows it, and withDialog drops it while a dialog shows. mouseActivated clears
 * it after two presses inside the picture within a second; a MouseActivationHook, created with the
 * object, feeds those presses.
 */
#include "gui/main/WindowModes.h"

#include "core/system/Clock.h"
#include "gui/common/ZOrder.h"
#include "gui/main/MouseActivationHook.h"

#include <QAction>
#include <QWidget>

WindowModes::WindowModes(QWidget& window, const QWidget& picture, const Clock& clock, QAction& onTop)
    : QObject(&window), m_window(window), m_picture(picture), m_clock(clock), m_onTop(onTop),
      m_hook(std::make_unique<MouseActivationHook>(&window, [this](QPoint at) { mouseActivated(at); }))
{}

WindowModes::~WindowModes() = default;

void WindowModes::applyAlwaysOnTop()
{
    if (m_onTop.isChecked())
        makeTopmost(&m_window);
    else
        makeNotTopmost(&m_window);
}

void WindowModes::dropOnTop()
{
    makeNotTopmost(&m_window);
}

void WindowModes::toggleFullscreen()
{
    if (m_window.isFullScreen())
        m_window.showNormal();
    else
        m_window.showFullScreen();
}

void WindowModes::mouseActivated(QPoint globalPosition)
{
    const QPoint at = m_window.mapFromGlobal(globalPosition);
    // The picture's rectangle in window coordinates.
    const QRect picture(m_picture.mapTo(&m_window, QPoint(0, 0)), m_picture.size());
    // The edges count as inside, including one pixel past the right and bottom edges.
    const bool inside = at.x() >= picture.left() && at.x() <= picture.left() + picture.width() &&
                        at.y() >= picture.top() && at.y() <= picture.top() + picture.height();
    if (!inside)
        return;
    // Whole seconds, as a time of day.
    const QTime now = m_clock.now();
    // Milliseconds are dropped: presses at 12:00:00.100 and 12:00:01.900 are 1 second apart and
    // end Always On Top, while 12:00:00.900 and 12:00:02.100 are 2 apart and do not.
    const QTime second(now.hour(), now.minute(), now.second());
    if (m_lastActivation.isValid()) {
        const int apart = m_lastActivation.secsTo(second);
        // secsTo is negative across midnight, so that pair never counts.
        if (apart >= 0 && apart <= 1) {
            m_onTop.setChecked(false);
            makeNotTopmost(&m_window);
        }
    }
    // The press is stored even when it just ended Always On Top, so a third quick press is
    // measured from it.
    m_lastActivation = second;
}

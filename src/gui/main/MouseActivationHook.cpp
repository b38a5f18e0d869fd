/*
 * Reports each mouse press or double click on any widget of one top-level window, with its place
 * on the screen, before that widget handles it. An application-wide event filter does this and
 * never consumes an event.
 */
#include "gui/main/MouseActivationHook.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

MouseActivationHook::MouseActivationHook(QWidget* window, std::function<void(QPoint)> onActivation)
    : m_window(window), m_onActivation(std::move(onActivation))
{
    qApp->installEventFilter(this);
}

MouseActivationHook::~MouseActivationHook()
{
    qApp->removeEventFilter(this);
}

bool MouseActivationHook::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
        // An unhandled press travels on to the parents: count it once.
        const auto* press = static_cast<QMouseEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        // Presses in other top-level windows, such as dialogs, fail the window() test and are not
        // reported.
        if (widget && widget->window() == m_window && press->timestamp() != m_lastStamp) {
            m_lastStamp = press->timestamp();
            m_onActivation(press->globalPosition().toPoint());
        }
    }
    // Returning false lets every event go on to its receiver unchanged.
    return false;
}

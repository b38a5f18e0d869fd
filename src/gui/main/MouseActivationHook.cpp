#include "MouseActivationHook.h"

#include <QApplication>
#include <QInputEvent>
#include <QWidget>

MouseActivationHook::MouseActivationHook(QWidget* window, std::function<void()> onActivation)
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
        const auto stamp = static_cast<QInputEvent*>(event)->timestamp();
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == m_window && stamp != m_lastStamp) {
            m_lastStamp = stamp;
            m_onActivation();
        }
    }
    return false;
}

#pragma once

#include <QObject>
#include <QPoint>
#include <functional>

class QWidget;

// Sees every mouse press over a window or any of its children, before the child handles it, and
// reports it with its place on the screen: the window's mouse-activation hook. Removed again
// when destroyed.
class MouseActivationHook final : public QObject
{
    Q_OBJECT
public:
    Q_DISABLE_COPY_MOVE(MouseActivationHook)

    MouseActivationHook(QWidget* window, std::function<void(QPoint globalPosition)> onActivation);
    ~MouseActivationHook() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    std::function<void(QPoint)> m_onActivation;
    quint64 m_lastStamp = 0;
};

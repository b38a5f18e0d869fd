#pragma once

#include <QObject>
#include <QScopeGuard>
#include <QTime>
#include <memory>

class Clock;
class MouseActivationHook;
class QAction;
class QWidget;

// The window's modes: Always On Top (the entry's check mark), taken off for the time of each
// modal dialog and by two activations inside the picture within a second; and fullscreen.
class WindowModes final : public QObject
{
    Q_OBJECT
public:
    WindowModes(QWidget& window, const QWidget& picture, const Clock& clock, QAction& onTop);
    ~WindowModes() override;

    // The window follows the entry's check mark.
    void applyAlwaysOnTop();
    void toggleFullscreen();

    // Runs a modal dialog: the window is not on top while it shows, and on top again after when
    // Always On Top is checked.
    template <typename Show> auto withDialog(Show show)
    {
        dropOnTop();
        const auto restore = qScopeGuard([this] { applyAlwaysOnTop(); });
        return show();
    }

    // A mouse press anywhere in the window (the mouse-activation hook): two inside the picture
    // within a second end Always On Top.
    void mouseActivated(QPoint globalPosition);

private:
    void dropOnTop();

    QWidget& m_window;
    const QWidget& m_picture;
    const Clock& m_clock;
    QAction& m_onTop;
    QTime m_lastActivation; // clicktime: the last activation inside the picture
    std::unique_ptr<MouseActivationHook> m_hook;
};

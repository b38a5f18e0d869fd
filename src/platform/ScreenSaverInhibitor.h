#pragma once

#include <QDBusConnection>
#include <QObject>
#include <optional>

class ScreenSaverGuard;

// The desktop's screensaver (org.freedesktop.ScreenSaver on the session bus), kept off while the
// guard says so. No call waits for its answer: the inhibition's cookie comes back later, and one
// that comes after the guard let go is handed back at once. What is held is released when this
// object goes, at the program's end. Without a bus or a screensaver service nothing happens.
class ScreenSaverInhibitor final : public QObject
{
    Q_OBJECT
public:
    ScreenSaverInhibitor(ScreenSaverGuard& guard, QDBusConnection bus, QObject* parent = nullptr);
    ~ScreenSaverInhibitor() override;
    Q_DISABLE_COPY_MOVE(ScreenSaverInhibitor)

private:
    void follow(bool inhibit, const QString& reason);
    void release();

    QDBusConnection m_bus;
    bool m_wanted = false;
    bool m_asking = false;        // an Inhibit is out
    std::optional<uint> m_cookie; // the inhibition held
};

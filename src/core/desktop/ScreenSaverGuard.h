#pragma once

#include "core/desktop/NowPlaying.h"

#include <QObject>

// Keeps the screensaver off while a picture plays: not for radio or music, not while paused or
// stopped.
class ScreenSaverGuard final : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    void update(const NowPlaying& now);
    bool inhibits() const { return m_inhibits; }

Q_SIGNALS:
    // reason: what is watched, for the desktop to show.
    void inhibitsChanged(bool inhibits, const QString& reason);

private:
    bool m_inhibits = false;
};

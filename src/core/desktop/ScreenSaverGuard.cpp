/*
 * Turns each NowPlaying into an inhibit on or off, emitting only when that choice flips.
 */
#include "core/desktop/ScreenSaverGuard.h"

void ScreenSaverGuard::update(const NowPlaying& now)
{
    const bool inhibits = now.status == NowPlaying::Status::Playing && now.picture;
    if (inhibits == m_inhibits)
        return;
    m_inhibits = inhibits;
    Q_EMIT inhibitsChanged(inhibits, inhibits ? QStringLiteral("Watching %1").arg(now.name) : QString());
}

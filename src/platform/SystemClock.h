/*
 * Reads the system's local time of day and current UTC offset for Clock.
 */
#pragma once

#include "core/system/Clock.h"

#include <QDateTime>

class SystemClock : public Clock
{
public:
    QTime now() const override { return QTime::currentTime(); }
    int utcOffsetSeconds() const override { return QDateTime::currentDateTime().offsetFromUtc(); }
};

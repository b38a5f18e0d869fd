#pragma once

#include <QTime>

// The time of day and the time zone, so tests can fix them.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QTime now() const = 0;
    // The offset of local time from UTC in force now, daylight saving included.
    virtual int utcOffsetSeconds() const = 0;
};

#pragma once

#include <QTime>

// The time of day, the time zone and blocking waits, so tests run without waiting real seconds.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QTime now() = 0;
    // The offset of local time from UTC in force now, daylight saving included.
    virtual int utcOffsetSeconds() = 0;
    virtual void sleep(int milliseconds) = 0;
};

#pragma once

#include <QTime>

// The time of day and blocking waits, so tests run without waiting real seconds.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QTime now() = 0;
    virtual void sleep(int milliseconds) = 0;
};

#pragma once

#include "app/Clock.h"

#include <QDateTime>
#include <QThread>

class SystemClock : public Clock
{
public:
    QTime now() override { return QTime::currentTime(); }
    int utcOffsetSeconds() override { return QDateTime::currentDateTime().offsetFromUtc(); }
    void sleep(int milliseconds) override { QThread::msleep(static_cast<unsigned long>(milliseconds)); }
};

#pragma once

#include "app/Clock.h"

#include <QThread>

class SystemClock : public Clock
{
public:
    QTime now() override { return QTime::currentTime(); }
    void sleep(int milliseconds) override { QThread::msleep(static_cast<unsigned long>(milliseconds)); }
};

#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>

// Measures how long the event loop stands still: the longest gap between two runs of a short
// timer, from now on.
class StallProbe
{
public:
    explicit StallProbe(int intervalMs = 5)
    {
        m_timer.setInterval(intervalMs);
        QObject::connect(&m_timer, &QTimer::timeout,
                         [this] { m_longest = std::max(m_longest, m_clock.restart()); });
        m_clock.start();
        m_timer.start();
    }
    qint64 longestMs() const { return m_longest; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};

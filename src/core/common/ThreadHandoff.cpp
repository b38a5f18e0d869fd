/*
 * Runs tasks from any thread on the owner's thread through one posted wake event.
 */
#include "core/common/ThreadHandoff.h"

#include <QCoreApplication>
#include <QEvent>

namespace {

const QEvent::Type kWake = QEvent::Type(QEvent::registerEventType());

} // namespace

void ThreadHandoff::post(std::function<void()> task)
{
    const std::lock_guard lock(m_mutex);
    m_tasks.push_back(std::move(task));
    // Only the first post since the last drain posts an event; later tasks ride on it.
    if (!m_wakePosted) {
        m_wakePosted = true;
        QCoreApplication::postEvent(this, new QEvent(kWake));
    }
}

bool ThreadHandoff::event(QEvent* event)
{
    if (event->type() != kWake)
        return QObject::event(event);
    std::vector<std::function<void()>> tasks;
    {
        const std::lock_guard lock(m_mutex);
        // Tasks run outside the lock, so one may call post(); since the flag is cleared here, such
        // a post gets a new event.
        tasks.swap(m_tasks);
        m_wakePosted = false;
    }
    for (const auto& task : tasks)
        task();
    return true;
}

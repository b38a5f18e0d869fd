#pragma once

#include <QObject>
#include <functional>
#include <mutex>
#include <vector>

// Work handed from any thread to the thread that made this object. The tasks wait in a queue
// under a mutex that both sides take, and one event wakes the owner for all that wait; since the
// owner takes the mutex before Qt deletes that event, every hand-over, the event's included, is
// one the thread sanitizer sees. Tasks still waiting when the object goes are dropped.
class ThreadHandoff final : public QObject
{
    Q_OBJECT
public:
    Q_DISABLE_COPY_MOVE(ThreadHandoff)

    explicit ThreadHandoff(QObject* parent = nullptr) : QObject(parent) {}
    ~ThreadHandoff() override = default;

    // Any thread: the task runs soon on the owner's thread.
    void post(std::function<void()> task);

protected:
    bool event(QEvent* event) override;

private:
    std::mutex m_mutex;
    std::vector<std::function<void()>> m_tasks; // guarded by m_mutex
    bool m_wakePosted = false;                  // guarded by m_mutex
};

/*
 * Keeps one worker thread that runs handed-over tasks one at a time. Run stores a task and clears
 * the idle flag under the mutex; Serve takes the task, runs it unlocked, then stores what it threw
 * and sets idle. Wait sleeps until idle and rethrows.
 */
#include "import/task_thread.h"

#include <utility>

namespace importer {

TaskThread::~TaskThread() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

void TaskThread::Start() {
    if (!m_thread.joinable()) m_thread = std::thread([this] { Serve(); });
}

void TaskThread::Run(std::function<void()> task) {
    Start();
    {
        const std::lock_guard lock(m_mutex);
        m_task = std::move(task);
        // Cleared under the lock before the notify, so a Wait right after cannot still see the
        // previous task's idle state.
        m_idle.store(false, std::memory_order_relaxed);
    }
    m_pending = true;
    m_changed.notify_all();
}

void TaskThread::Wait() {
    if (!m_pending) return;
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_idle.load(std::memory_order_relaxed); });
    m_pending = false;
    if (const std::exception_ptr thrown = std::exchange(m_thrown, nullptr)) std::rethrow_exception(thrown);
}

void TaskThread::Serve() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        // A task handed over before the stop still runs.
        m_changed.wait(lock, [this] { return m_task || m_stopping; });
        if (!m_task) return;
        const std::function<void()> task = std::exchange(m_task, nullptr);
        lock.unlock();
        std::exception_ptr thrown;
        try {
            task();
        } catch (...) {
            thrown = std::current_exception();
        }
        lock.lock();
        // Stored before idle is set, so Wait finds it once it sees idle.
        m_thrown = thrown;
        m_idle.store(true, std::memory_order_release);
        m_changed.notify_all();
    }
}

}  // namespace importer

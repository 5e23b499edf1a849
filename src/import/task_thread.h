// A thread of its own that runs one task at a time and waits for the next, kept for as long as the
// object lives. Starting a thread for every task costs up to a few milliseconds on a loaded or
// virtual machine, as much as a small batch of writes.
#pragma once

#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace importer {

class TaskThread {
public:
    TaskThread() = default;
    // Lets the task handed over end, then ends the thread.
    ~TaskThread();
    TaskThread(const TaskThread&) = delete;
    TaskThread& operator=(const TaskThread&) = delete;

    // Starts the thread, if it is not running yet, so that the first task finds it ready. Throws
    // std::system_error when no thread can be started.
    void Start();
    // Hands the task to the thread, started first if need be. The task handed over before must
    // have been waited for. Throws std::system_error when no thread can be started.
    void Run(std::function<void()> task);
    // Whether a task was handed over and has not been waited for.
    bool Pending() const { return m_pending; }
    // Whether the task handed over has ended, or none was: the waiting thread may look at any
    // time, without a lock.
    bool Idle() const { return m_idle.load(std::memory_order_acquire); }
    // Waits for the task handed over, if any, and passes on what it threw.
    void Wait();

private:
    void Serve();

    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::function<void()> m_task;  // handed over and not yet begun
    bool m_stopping = false;
    std::exception_ptr m_thrown;   // by the task that ended
    bool m_pending = false;        // seen by the handing thread only
    std::atomic<bool> m_idle{true};  // changed under the lock, read with or without it
};

}  // namespace importer

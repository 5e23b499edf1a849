// Copies a database's write-ahead log back into the database file on a thread of its own, through
// a connection of its own, whenever it is asked to (after a commit has left the log past a size).
// The thread that commits then never waits for the copy and its flushes to disk. The checkpoints
// are passive: they never take the write lock nor wait for another connection, and copy only what
// no reader still needs; what one leaves is copied by the next, or by the close of the last
// connection to the file. Safety is SQLite's own: a commit is whole in the log before a checkpoint
// may copy it.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace dao {

class WalCheckpointer {
public:
    explicit WalCheckpointer(std::string path) : m_path(std::move(path)) {}
    ~WalCheckpointer();  // lets a running checkpoint end, then stops the thread
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // Asks for a checkpoint (one more when one is running); starts the thread at the first call.
    void Request() noexcept;

private:
    void Run();

    std::string m_path;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_requested = false;
    bool m_stopping = false;
    bool m_failed = false;  // the thread could not start: requests are dropped
    std::thread m_thread;
};

}  // namespace dao

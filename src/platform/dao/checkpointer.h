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

struct sqlite3;

namespace dao {

// A commit that leaves the log past kCheckpointPages asks for a checkpoint; past kMostLogPages,
// when the thread cannot keep up, the committing connection copies what it can itself, so the log
// stays bounded.
inline constexpr int kCheckpointPages = 1000;
inline constexpr int kMostLogPages = 64000;

class WalCheckpointer {
public:
    explicit WalCheckpointer(std::string path) : m_path(std::move(path)) {}
    ~WalCheckpointer();  // lets a running checkpoint end, then stops the thread
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // Lets the commits of `db`, a connection to the same file, ask for the checkpoints. It
    // replaces SQLite's own checkpoints after a commit; the checkpointer must outlive the
    // connection's last commit.
    void ServeCommitsOf(sqlite3* db);
    // Asks for a checkpoint (one more when one is running); starts the thread at the first call.
    void Request() noexcept;

private:
    static int AfterCommit(void* self, sqlite3* db, const char* schema, int logPages);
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

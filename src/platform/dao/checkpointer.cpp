#include "platform/dao/checkpointer.h"

#include <sqlite3.h>

#include <system_error>

namespace dao {

WalCheckpointer::~WalCheckpointer() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    if (m_thread.joinable()) m_thread.join();
}

void WalCheckpointer::ServeCommitsOf(sqlite3* db) { sqlite3_wal_hook(db, &WalCheckpointer::AfterCommit, this); }

int WalCheckpointer::AfterCommit(void* self, sqlite3* db, const char* schema, int logPages) {
    if (logPages >= kMostLogPages) {
        sqlite3_wal_checkpoint_v2(db, schema, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    } else if (logPages >= kCheckpointPages) {
        static_cast<WalCheckpointer*>(self)->Request();
    }
    return SQLITE_OK;
}

void WalCheckpointer::Request() noexcept {
    {
        const std::lock_guard lock(m_mutex);
        if (m_failed) return;
        m_requested = true;
        if (!m_thread.joinable()) {
            try {
                m_thread = std::thread([this] { Run(); });
            } catch (const std::system_error&) {
                m_failed = true;  // the committing connection's own limit on the log still holds
                return;
            }
        }
    }
    m_wake.notify_one();
}

void WalCheckpointer::Run() {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(m_path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK) {
        // A read opens the log's index, which a checkpoint needs; NORMAL as every connection.
        sqlite3_exec(db, "PRAGMA synchronous=NORMAL; SELECT 1 FROM sqlite_master LIMIT 1", nullptr, nullptr, nullptr);
    } else {
        sqlite3_close_v2(db);  // requests are then taken and dropped
        db = nullptr;
    }
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_requested || m_stopping; });
        if (m_stopping) break;
        m_requested = false;
        lock.unlock();
        // A failure (the file busy or gone) leaves the log as it is, for the next checkpoint.
        if (db) sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        lock.lock();
    }
    lock.unlock();
    sqlite3_close_v2(db);
}

}  // namespace dao

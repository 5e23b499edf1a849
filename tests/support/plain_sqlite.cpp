/*
 * Opens an existing SQLite file read-write, without the create flag, and runs SQL text on it,
 * turning each failure into std::runtime_error carrying SQLite's message.
 */
#include "support/plain_sqlite.h"

#include <sqlite3.h>

#include <stdexcept>

namespace support {

PlainSqlite::PlainSqlite(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        const std::string message = sqlite3_errmsg(m_db);
        // sqlite3_open_v2 can hand back a handle even when the open fails, so the handle is closed
        // before the throw.
        sqlite3_close(m_db);
        throw std::runtime_error("cannot open " + path + ": " + message);
    }
    sqlite3_busy_timeout(m_db, 5000);
}

PlainSqlite::~PlainSqlite() { sqlite3_close(m_db); }

void PlainSqlite::Execute(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error(sql + ": " + message);
    }
}

}  // namespace support

// Another program's connection to a database file: plain SQLite, past the database layer, as the
// sqlite3 tool or another program sharing the file writes it (rows with keys of their own).
#pragma once

#include <string>

struct sqlite3;

namespace support {

class PlainSqlite {
public:
    explicit PlainSqlite(const std::string& path);  // throws std::runtime_error when it cannot open
    ~PlainSqlite();
    PlainSqlite(const PlainSqlite&) = delete;
    PlainSqlite& operator=(const PlainSqlite&) = delete;

    // Runs the statements; throws std::runtime_error with SQLite's message when one fails.
    void Execute(const std::string& sql);

private:
    sqlite3* m_db = nullptr;
};

}  // namespace support

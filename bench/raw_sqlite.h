// The benchmarks' baseline: SQLite itself, on a connection of its own to the database file that
// the layer made, with prepared statements bound by position. Not part of the program: the
// database layer keeps its own connection to itself.
#pragma once

#include <sqlite3.h>

#include "platform/dao/checkpointer.h"
#include "platform/dao/connection.h"  // TextBindSize

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace rawsqlite {

using Value = std::variant<std::monostate, std::int64_t, double, std::string>;

class Statement {
public:
    Statement(sqlite3* db, const std::string& sql) : m_db(db) {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &m_handle, nullptr) != SQLITE_OK) Fail();
    }
    ~Statement() { sqlite3_finalize(m_handle); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Binds the values in order and runs the statement to its end.
    void Run(const std::vector<Value>& values) {
        for (int i = 0; i < static_cast<int>(values.size()); ++i) Bind(i + 1, values[static_cast<std::size_t>(i)]);
        int code;
        while ((code = sqlite3_step(m_handle)) == SQLITE_ROW) {}
        sqlite3_reset(m_handle);
        if (code != SQLITE_DONE) Fail();
    }

private:
    void Bind(int position, const Value& value) {
        if (const auto* whole = std::get_if<std::int64_t>(&value)) {
            sqlite3_bind_int64(m_handle, position, *whole);
        } else if (const auto* number = std::get_if<double>(&value)) {
            sqlite3_bind_double(m_handle, position, *number);
        } else if (const auto* text = std::get_if<std::string>(&value)) {
            sqlite3_bind_text(m_handle, position, text->data(), dao::TextBindSize(*text), SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_null(m_handle, position);
        }
    }
    [[noreturn]] void Fail() const { throw std::runtime_error(sqlite3_errmsg(m_db)); }

    sqlite3* m_db;
    sqlite3_stmt* m_handle = nullptr;
};

class Database {
public:
    // Opens the file with the layer's settings: WAL journal, synchronous NORMAL, a page cache of
    // 64 MiB, and the layer's checkpoints, taken on a thread of their own.
    explicit Database(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            const std::string message = sqlite3_errmsg(m_db);
            sqlite3_close(m_db);
            throw std::runtime_error(message);
        }
        sqlite3_busy_timeout(m_db, 5000);
        Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA temp_store=MEMORY; "
             "PRAGMA cache_size=-65536");
        m_checkpointer.emplace(path).ServeCommitsOf(m_db);
    }
    ~Database() {
        m_checkpointer.reset();
        sqlite3_close(m_db);
    }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void Exec(const std::string& sql) {
        if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
    }
    Statement Prepare(const std::string& sql) { return Statement(m_db, sql); }

private:
    sqlite3* m_db = nullptr;
    std::optional<dao::WalCheckpointer> m_checkpointer;
};

}  // namespace rawsqlite

// The seam between the database layer and SQLite: one connection to a database file, its
// prepared statements, its transactions, and the mapping of SQLite's result codes to the engine's
// error numbers (in one function, connection.cpp). Nothing above this seam sees SQLite; a
// client/server database could stand behind the same calls.
//
// Locking: the journal is WAL with synchronous NORMAL and a busy wait of kBusyTimeoutMs; a write
// that still meets another connection's lock raises 3186, which callers retry. A writing
// connection's commits have a checkpointer thread copy the log back into the file
// (checkpointer.h). A connection, with its statements and recordsets, is used by one thread at a
// time: SQLite takes no lock of its own per call.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace dao {

struct TableDef;
class WalCheckpointer;
struct RecordsetShape;  // what a recordset learns from its query (recordset_impl.h)

inline constexpr int kBusyTimeoutMs = 50;

// The size to bind a text with: -1 ("up to the terminator") for a text without a NUL inside, so
// that SQLite reads it in place where it needs a terminated text (length() in the tables' checks,
// text collations) instead of copying it first; its byte count otherwise.
inline int TextBindSize(const std::string& text) {
    return std::memchr(text.data(), 0, text.size()) ? static_cast<int>(text.size()) : -1;
}

// A value as SQLite stores it: Null, a whole number, a floating-point number or UTF-8 text.
using Cell = std::variant<std::monostate, std::int64_t, double, std::string>;

class Connection;

// Hashes and compares text so that maps keyed by std::string are searched with a string_view.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};
template <typename Value>
using TextMap = std::unordered_map<std::string, Value, TextHash, std::equal_to<>>;

// A prepared statement. Run binds, steps through every row and resets, so no statement stays
// active between calls and no read transaction outlives the call that needed it.
class Statement {
public:
    Statement(Connection& owner, sqlite3_stmt* handle) : m_owner(owner), m_handle(handle) {}
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Binds `values` to the "?" in order, then calls `onRow` for each result row.
    void Run(const std::vector<Cell>& values, const std::function<void(const Statement&)>& onRow = {});

    int ColumnCount() const;
    std::string ColumnName(int column) const;
    std::string ColumnDeclaredType(int column) const;  // "" for an expression
    Cell Column(int column) const;  // during Run's callback

private:
    Connection& m_owner;
    sqlite3_stmt* m_handle;
};

class Connection {
public:
    enum class Mode { Create, ReadWrite, ReadOnly };

    // Opens (or with Mode::Create, creates) the file; raises the engine's errors.
    Connection(std::string path, Mode mode, bool exclusive);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const std::string& Path() const { return m_path; }
    bool IsOpen() const { return m_db != nullptr; }
    void CheckOpen() const;  // 3420 when closed
    void Close();

    // A prepared statement for SQLite text, kept in a small cache; raises the engine's errors.
    // `single` refuses text after the first statement (3142).
    std::shared_ptr<Statement> Prepare(std::string_view sql, bool single = true);
    // Runs statements that take no values and give no rows (schema, pragmas).
    void ExecScript(std::string_view sql);
    long Changes() const;
    std::int64_t LastInsertRowid() const;

    // Every write the program asks for (Update, Execute, a table definition, a transaction's
    // begin) passes here first: it raises 3186 while testing::FailNextWritesWithLock has some left,
    // and sets the file's room left by testing::FillDiskAfter.
    void BeforeWrite() const;

    // Transactions nest: the outermost begins immediately (taking the write lock), inner ones are
    // savepoints. Rollback never throws.
    void Begin();
    void Commit();
    void Rollback() noexcept;
    bool HoldsWriteLock() const { return !m_levels.empty(); }
    // A savepoint of the caller's own, and its undoing and end (which never throws).
    void Savepoint(const std::string& name);
    void RollbackTo(const std::string& savepoint) noexcept;

    // A value that the transaction holding the write lock keeps in memory instead of storing at
    // every change (a counter that every added row moves on): `store` run with the value and then
    // `key` stores it before the transaction commits or a savepoint begins; a rollback forgets it,
    // and the value stored stands again.
    struct HeldValue {
        std::int64_t value;
        std::shared_ptr<Statement> store;
        std::vector<Cell> key;
    };
    HeldValue* FindHeldValue(std::string_view name);  // nullptr when none is held
    void HoldValue(std::string name, HeldValue held);  // while HoldsWriteLock()

    // Table definitions read from the catalog, kept for the life of the connection (tables are
    // never altered once appended).
    std::shared_ptr<const TableDef> CachedTableDef(std::string_view name) const;
    void CacheTableDef(std::shared_ptr<const TableDef> def);
    // What recordsets learned from their query text, kept like the table definitions (a rollback
    // forgets both); `key` tells the query and its recordset type apart.
    std::shared_ptr<RecordsetShape> CachedShape(std::string_view key) const;
    void CacheShape(std::string key, std::shared_ptr<RecordsetShape> shape);

    // The layer's lookup indexes known to be in place (a rollback forgets them).
    bool KnowsLookupIndex(const std::string& name) const { return m_lookupIndexes.count(name) != 0; }
    void RememberLookupIndex(const std::string& name) { m_lookupIndexes.insert(name); }

    // Raises the engine error for SQLite's result `code` on this connection.
    [[noreturn]] void Raise(int code) const;

private:
    void Configure(Mode mode, bool exclusive);
    void StoreHeldValues();
    void ForgetTransactionState() noexcept;  // after a rollback

    std::string m_path;
    sqlite3* m_db = nullptr;
    std::unique_ptr<WalCheckpointer> m_checkpointer;  // a writing connection that shares the file
    std::vector<bool> m_levels;  // open transactions, innermost last; true for a savepoint
    using StatementList = std::list<std::pair<std::string, std::shared_ptr<Statement>>>;
    StatementList m_statements;  // prepared statements by SQL text, most recently used first
    TextMap<StatementList::iterator> m_statementIndex;  // the entries of m_statements by their text
    std::unordered_map<std::string, std::shared_ptr<const TableDef>> m_tableDefs;  // by lower-case name
    TextMap<std::shared_ptr<RecordsetShape>> m_shapes;
    std::unordered_set<std::string> m_lookupIndexes;  // the layer's lookup indexes known to exist
    TextMap<HeldValue> m_heldValues;
};

// The engine error for SQLite's extended result code and message; `path` names the file in the
// errors that name it. The one place where SQLite's codes meet the engine's numbers.
[[noreturn]] void RaiseEngineError(int extendedCode, std::string_view message, std::string_view path);

std::string LowerCase(std::string_view text);

}  // namespace dao

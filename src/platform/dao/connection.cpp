/*
 * Wraps one SQLite connection in the layer's terms. It opens and configures the file, prepares
 * statements through a most-recently-used cache of 64, maps SQLite result codes to the layer's
 * error numbers, and nests transactions, with BEGIN IMMEDIATE at the outer level and savepoints
 * inside it. A Statement binds Cells, hands each row to a callback, then resets itself. The
 * connection also keeps state tied to the transaction (cached table definitions, recordset shapes,
 * lookup indexes, and held values such as counters), which a rollback clears and a commit or
 * savepoint stores. Two testing hooks make the next writes fail with a lock error or run the file
 * out of pages.
 */
#include "platform/dao/connection.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <utility>

#include "platform/dao/checkpointer.h"
#include "platform/dao/dao.h"
#include "platform/dao/engine_errors.h"
#include "platform/dao/sql_dialect.h"

namespace dao {
namespace {

// Past 64 entries the least recently used statement leaves the cache. It is finalized once no
// caller still holds its shared_ptr.
constexpr std::size_t kStatementCacheSize = 64;
// When this is full, the whole shape cache is cleared rather than a single entry.
constexpr std::size_t kShapeCacheSize = 256;  // queries with literals in their text come and go
// Enough page cache to keep the index pages of a table of a million rows: inserts that land all
// over a large index then find their pages in memory. Taken only as pages are used.
constexpr int kPageCacheKiB = 64 * 1024;

// Each write that BeforeWrite checks uses one up, whichever connection makes it.
int g_injectedLocks = 0;  // writes left to fail with 3186 (testing::FailNextWritesWithLock)
// -1 means no limit. BeforeWrite takes the value with exchange, so only one connection applies it.
std::atomic<int> g_pagesLeftOnDisk{-1};  // for the next connection that writes (testing::FillDiskAfter)

// The text after "<prefix>: " in SQLite's message, or "" when the message has another form.
std::string_view AfterPrefix(std::string_view message, std::string_view prefix) {
    // For example, "no such table: Orders" with the prefix "no such table: " gives "Orders". A
    // message that is exactly the prefix also gives "", which callers read as no match.
    if (message.substr(0, prefix.size()) != prefix) return {};
    return message.substr(prefix.size());
}

// The rule a CHECK constraint of the layer stands for, from its name "<rule>:<table>.<field>".
[[noreturn]] void RaiseCheckFailure(std::string_view message, int code) {
    // For example, "CHECK constraint failed: zerolength:Orders.Note" gives the rule "zerolength",
    // and the error names "Orders.Note".
    const std::string_view name = AfterPrefix(message, "CHECK constraint failed: ");
    const std::size_t colon = name.find(':');
    const std::string_view rule = name.substr(0, colon);
    if (rule == "size") RaiseEngine(vb::kErrFieldTooSmall, {}, code);
    if (rule == "zerolength") RaiseEngine(vb::kErrZeroLengthString, name.substr(colon + 1), code);
    if (rule == "range") RaiseEngine(vb::kErrNumericFieldOverflow, {}, code);
    if (rule == "money") RaiseEngine(vb::kErrOverflow, {}, code);
    // An unknown rule, or a message of another form, keeps SQLite's full message under the
    // reserved error.
    RaiseEngine(vb::kErrReserved, message, code);
}

// The engine's LIKE for "text LIKE pattern": SQLite passes the pattern first.
void EngineLike(sqlite3_context* context, int, sqlite3_value** args) {
    // A Null on either side gives Null, as other SQL comparisons with Null do.
    if (sqlite3_value_type(args[0]) == SQLITE_NULL || sqlite3_value_type(args[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto text = [](sqlite3_value* value) {
        // The text is fetched before its byte count, so the count measures the UTF-8 text that was
        // returned.
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
        return std::string_view(bytes, static_cast<std::size_t>(sqlite3_value_bytes(value)));
    };
    // The arguments are swapped back: args[1] is the text and args[0] is the pattern.
    sqlite3_result_int(context, dialect::MatchesLikePattern(text(args[1]), text(args[0])) ? 1 : 0);
}

// An integer binds as an integer, a real as a real and text as text; anything else (the empty
// Cell) binds as Null.
void Bind(sqlite3_stmt* handle, int index, const Cell& value) {
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
        sqlite3_bind_int64(handle, index, *number);
    } else if (const auto* real = std::get_if<double>(&value)) {
        sqlite3_bind_double(handle, index, *real);
    } else if (const auto* text = std::get_if<std::string>(&value)) {
        // The values outlive the statement's run, and the run clears its bindings.
        sqlite3_bind_text(handle, index, text->data(), TextBindSize(*text), SQLITE_STATIC);
    } else {
        sqlite3_bind_null(handle, index);
    }
}

}  // namespace

void RaiseEngineError(int code, std::string_view message, std::string_view path) {
    // The low byte is the primary code, so every extended code, such as a busy snapshot, maps by
    // its primary kind. No case breaks: each ends in a raise.
    switch (code & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: RaiseEngine(vb::kErrRecordLocked, {}, code);
    case SQLITE_READONLY: RaiseEngine(vb::kErrReadOnly, {}, code);
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: RaiseEngine(vb::kErrUnrecognizedDatabase, path, code);
    case SQLITE_CANTOPEN: RaiseEngine(vb::kErrDatabaseFileNotFound, path, code);
    case SQLITE_CONSTRAINT:
        // This switch compares the full extended code, so a constraint not listed here keeps
        // SQLite's message under the reserved error.
        switch (code) {
        case SQLITE_CONSTRAINT_UNIQUE:
        case SQLITE_CONSTRAINT_PRIMARYKEY: RaiseEngine(vb::kErrDuplicateKey, {}, code);
        case SQLITE_CONSTRAINT_NOTNULL: RaiseEngine(vb::kErrNullInPrimaryKey, {}, code);
        case SQLITE_CONSTRAINT_CHECK: RaiseCheckFailure(message, code);
        default: RaiseEngine(vb::kErrReserved, message, code);
        }
    case SQLITE_ERROR:
        // A missing table is reported with its name taken from the message.
        if (const auto table = AfterPrefix(message, "no such table: "); !table.empty()) {
            RaiseEngine(vb::kErrInputTableNotFound, table, code);
        }
        // An unknown column is reported as too few parameters, with a count of 1.
        if (!AfterPrefix(message, "no such column: ").empty()) RaiseEngine(vb::kErrTooFewParameters, "1", code);
        if (message.find("syntax error") != std::string_view::npos) RaiseEngine(vb::kErrQuerySyntax, message, code);
        RaiseEngine(vb::kErrReserved, message, code);
    default: RaiseEngine(vb::kErrReserved, message, code);
    }
}

std::string LowerCase(std::string_view text) {
    // The unsigned char cast keeps bytes above 127 valid for tolower; it lowers only what the
    // current C locale maps.
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// --- Statement ---

Statement::~Statement() { sqlite3_finalize(m_handle); }

void Statement::Run(const std::vector<Cell>& values, const std::function<void(const Statement&)>& onRow) {
    m_owner.CheckOpen();
    const int expected = sqlite3_bind_parameter_count(m_handle);
    // For example, three placeholders and one value raise too few parameters with "2"; too many
    // values raise an invalid operation.
    if (static_cast<int>(values.size()) < expected) {
        RaiseEngine(vb::kErrTooFewParameters, std::to_string(expected - static_cast<int>(values.size())));
    }
    if (static_cast<int>(values.size()) > expected) RaiseEngine(vb::kErrInvalidOperation);
    // Resets the statement and clears its bindings on every exit, including a throw from onRow or
    // Raise, so the cached statement can run again and no bound text is read after the run.
    struct ResetOnExit {
        sqlite3_stmt* handle;
        ~ResetOnExit() {
            sqlite3_reset(handle);
            sqlite3_clear_bindings(handle);
        }
    } reset{m_handle};
    for (int i = 0; i < expected; ++i) Bind(m_handle, i + 1, values[static_cast<std::size_t>(i)]);
    for (;;) {
        const int rc = sqlite3_step(m_handle);
        if (rc == SQLITE_DONE) return;
        // Raise reads the connection's extended code and message for this failed step.
        if (rc != SQLITE_ROW) m_owner.Raise(rc);
        // The callback sees the statement on the current row; Column reads are valid only during
        // that call.
        if (onRow) onRow(*this);
    }
}

int Statement::ColumnCount() const { return sqlite3_column_count(m_handle); }

std::string Statement::ColumnName(int column) const {
    const char* name = sqlite3_column_name(m_handle, column);
    return name ? name : "";
}

std::string Statement::ColumnDeclaredType(int column) const {
    const char* type = sqlite3_column_decltype(m_handle, column);
    return type ? type : "";
}

// Blobs take the default branch and come back as their bytes in a string.
Cell Statement::Column(int column) const {
    switch (sqlite3_column_type(m_handle, column)) {
    case SQLITE_INTEGER: return std::int64_t{sqlite3_column_int64(m_handle, column)};
    case SQLITE_FLOAT: return sqlite3_column_double(m_handle, column);
    case SQLITE_NULL: return std::monostate{};
    default: {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(m_handle, column));
        return std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(m_handle, column)));
    }
    }
}

// --- Connection ---

Connection::Connection(std::string path, Mode mode, bool exclusive) : m_path(std::move(path)) {
    // SQLite's count of the memory it holds takes a lock shared by the whole process at every
    // allocation; nothing here reads it. Set once, before SQLite starts (later it is refused).
    [[maybe_unused]] static const bool uncounted = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
    // A connection serves one thread at a time (the checkpointer has its own): no lock per call.
    const int flags = SQLITE_OPEN_NOMUTEX | (mode == Mode::Create     ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                                             : mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY
                                                                      : SQLITE_OPEN_READWRITE);
    // On failure SQLite may still return a handle that holds the message, so it is read and then
    // closed. A null handle means the open could not allocate.
    const int rc = sqlite3_open_v2(m_path.c_str(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const std::string message = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        RaiseEngineError(rc, message, m_path);
    }
    // A constructor that throws runs no destructor, so Close is called here to release the handle
    // before rethrowing.
    try {
        Configure(mode, exclusive);
    } catch (...) {
        Close();
        throw;
    }
}

Connection::~Connection() { Close(); }

void Connection::Configure(Mode mode, bool exclusive) {
    // Extended codes are needed for RaiseEngineError's inner switch to tell a unique violation
    // from a Null violation.
    sqlite3_extended_result_codes(m_db, 1);
    // A locked file is retried for kBusyTimeoutMs before the busy code becomes the record-locked
    // error.
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    // Replaces SQLite's two-argument like with the layer's matcher for this connection; the
    // three-argument form with ESCAPE is left as it is.
    sqlite3_create_function(m_db, "like", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, EngineLike,
                            nullptr, nullptr);
    // WAL is set only when the file is created; SQLite keeps this mode in the file, so later opens
    // get it too.
    if (mode == Mode::Create) ExecScript("PRAGMA journal_mode=WAL");
    // These settings last only for the connection, so every open sets them. A negative cache_size
    // is in KiB.
    ExecScript("PRAGMA synchronous=NORMAL; PRAGMA recursive_triggers=OFF; PRAGMA temp_store=MEMORY; PRAGMA cache_size=-" +
               std::to_string(kPageCacheKiB));
    if (exclusive) {
        // No other connection may open the file: this one checkpoints for itself.
        ExecScript("PRAGMA wal_autocheckpoint=" + std::to_string(kCheckpointPages));
        // EXCLUSIVE locking takes the lock at the first write, so the empty transaction takes it
        // now and keeps it until the close.
        ExecScript("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT");
    } else if (mode != Mode::ReadOnly) {
        // Shared, writable connections hand their checkpoints to a background thread; a read-only
        // connection commits nothing.
        m_checkpointer = std::make_unique<WalCheckpointer>(m_path);
        m_checkpointer->ServeCommitsOf(m_db);
    }
}

void Connection::CheckOpen() const {
    if (!m_db) RaiseEngine(vb::kErrObjectClosed);
}

void Connection::Close() {
    if (!m_db) return;
    // The levels are dropped, since sqlite3_close_v2 rolls back any open transaction.
    m_levels.clear();
    m_statementIndex.clear();
    m_statements.clear();  // finalizes what no caller still holds
    m_tableDefs.clear();
    m_shapes.clear();
    m_heldValues.clear();
    m_checkpointer.reset();  // before the close, so that the last connection copies the rest
    sqlite3_close_v2(m_db);  // rolls back what is still open
    m_db = nullptr;
}

std::shared_ptr<Statement> Connection::Prepare(std::string_view sql, bool single) {
    CheckOpen();
    // A cache hit moves its entry to the front. splice keeps the iterators the index holds valid.
    if (const auto cached = m_statementIndex.find(sql); cached != m_statementIndex.end()) {
        m_statements.splice(m_statements.begin(), m_statements, cached->second);
        return cached->second->second;
    }
    sqlite3_stmt* handle = nullptr;
    const char* tail = nullptr;
    // Only the first statement in the text is compiled; tail points just past it.
    const int rc = sqlite3_prepare_v2(m_db, sql.data(), static_cast<int>(sql.size()), &handle, &tail);
    if (rc != SQLITE_OK) Raise(rc);
    // Text that holds only whitespace or comments prepares to a null handle.
    if (!handle) RaiseEngine(vb::kErrInvalidSqlStatement);
    auto statement = std::make_shared<Statement>(*this, handle);
    const std::string_view rest(tail, static_cast<std::size_t>(sql.data() + sql.size() - tail));
    // For example, "SELECT 1; ;" passes, but "SELECT 1; SELECT 2" raises when a single statement
    // is required.
    if (single && std::any_of(rest.begin(), rest.end(), [](unsigned char c) { return !std::isspace(c) && c != ';'; })) {
        RaiseEngine(vb::kErrTextAfterStatement);
    }
    m_statements.emplace_front(std::string(sql), statement);
    // The index key views the string owned by the list node, so the index entry must be erased
    // before its node is popped.
    m_statementIndex.emplace(m_statements.front().first, m_statements.begin());
    if (m_statements.size() > kStatementCacheSize) {
        m_statementIndex.erase(m_statements.back().first);
        m_statements.pop_back();
    }
    return statement;
}

void Connection::ExecScript(std::string_view sql) {
    CheckOpen();
    // sqlite3_exec needs a terminated string, hence the copy. It runs every statement in the
    // script and stops at the first error.
    const int rc = sqlite3_exec(m_db, std::string(sql).c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) Raise(sqlite3_extended_errcode(m_db));
}

// Counts the rows changed by the most recent INSERT, UPDATE or DELETE on this connection.
long Connection::Changes() const { return sqlite3_changes(m_db); }

std::int64_t Connection::LastInsertRowid() const { return sqlite3_last_insert_rowid(m_db); }

void Connection::BeforeWrite() const {
    CheckOpen();
    if (g_injectedLocks > 0) {
        --g_injectedLocks;
        RaiseEngine(vb::kErrRecordLocked);
    }
    // exchange resets the value to -1, so the limit applies once. The new maximum is the pages
    // used now plus the pages given; the results of these calls are not checked.
    if (const int pages = g_pagesLeftOnDisk.exchange(-1); pages >= 0) {
        sqlite3_stmt* count = nullptr;
        sqlite3_prepare_v2(m_db, "PRAGMA page_count", -1, &count, nullptr);
        const std::int64_t used = sqlite3_step(count) == SQLITE_ROW ? sqlite3_column_int64(count, 0) : 0;
        sqlite3_finalize(count);
        const std::string limit = "PRAGMA max_page_count = " + std::to_string(used + pages);
        sqlite3_exec(m_db, limit.c_str(), nullptr, nullptr, nullptr);
    }
}

void Connection::Begin() {
    CheckOpen();
    // The outer level starts only when no level is open and SQLite is in autocommit. A transaction
    // opened by ExecScript("BEGIN") makes this call a savepoint instead. BEGIN IMMEDIATE takes the
    // write lock at once.
    if (m_levels.empty() && sqlite3_get_autocommit(m_db)) {
        BeforeWrite();
        ExecScript("BEGIN IMMEDIATE");
        m_levels.push_back(false);
    } else {
        // The savepoint is named by the depth before the push, so the second Begin makes
        // dao_level_1.
        Savepoint("dao_level_" + std::to_string(m_levels.size()));
        m_levels.push_back(true);
    }
}

void Connection::Commit() {
    CheckOpen();
    if (m_levels.empty()) RaiseEngine(vb::kErrInvalidOperation);
    const std::size_t level = m_levels.size() - 1;
    if (m_levels.back()) {
        ExecScript("RELEASE dao_level_" + std::to_string(level));
    } else {
        // Held values are stored before COMMIT, so numbers counted in memory are written in the
        // same transaction.
        StoreHeldValues();
        ExecScript("COMMIT");
    }
    m_levels.pop_back();
}

void Connection::Rollback() noexcept {
    // The level is popped before any statement runs, so a rollback that fails still leaves the
    // level.
    if (!m_db || m_levels.empty()) return;
    const bool savepoint = m_levels.back();
    m_levels.pop_back();
    if (savepoint) {
        // After the pop, the size equals the depth the savepoint was named with: levels [false,
        // true] become size 1, which gives dao_level_1.
        RollbackTo("dao_level_" + std::to_string(m_levels.size()));
    } else {
        // The result is ignored, and the transaction state is dropped either way.
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        ForgetTransactionState();
    }
}

void Connection::Savepoint(const std::string& name) {
    StoreHeldValues();  // so that a rollback to the savepoint forgets only what came after it
    ExecScript("SAVEPOINT " + name);
}

void Connection::RollbackTo(const std::string& savepoint) noexcept {
    if (!m_db) return;
    // ROLLBACK TO leaves the savepoint open; RELEASE ends it, so the next Begin at this depth can
    // reuse the name.
    const std::string sql = "ROLLBACK TO " + savepoint + "; RELEASE " + savepoint;
    sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr);
    ForgetTransactionState();
}

void Connection::ForgetTransactionState() noexcept {
    // Clearing the held values drops only the numbers taken since the last store, because
    // Savepoint stored the earlier ones.
    m_tableDefs.clear();  // a table appended in the rolled-back work is gone again
    m_shapes.clear();
    m_lookupIndexes.clear();
    m_heldValues.clear();
}

Connection::HeldValue* Connection::FindHeldValue(std::string_view name) {
    const auto found = m_heldValues.find(name);
    return found == m_heldValues.end() ? nullptr : &found->second;
}

void Connection::HoldValue(std::string name, HeldValue held) {
    // A value held outside a transaction would never reach a commit, so holding it is refused.
    if (!HoldsWriteLock()) RaiseEngine(vb::kErrInvalidOperation);
    m_heldValues.insert_or_assign(std::move(name), std::move(held));
}

void Connection::StoreHeldValues() {
    // exchange empties the map first, so a store that throws leaves nothing to store a second
    // time.
    TextMap<HeldValue> held = std::exchange(m_heldValues, {});
    for (auto& [name, value] : held) {
        std::vector<Cell> values{value.value};
        values.insert(values.end(), value.key.begin(), value.key.end());
        value.store->Run(values);
    }
}

std::shared_ptr<const TableDef> Connection::CachedTableDef(std::string_view name) const {
    // Both the cache and the lookup use lower-cased names, so the match ignores case.
    const auto found = m_tableDefs.find(LowerCase(name));
    return found == m_tableDefs.end() ? nullptr : found->second;
}

void Connection::CacheTableDef(std::shared_ptr<const TableDef> def) {
    m_tableDefs[LowerCase(def->Name)] = std::move(def);
}

std::shared_ptr<RecordsetShape> Connection::CachedShape(std::string_view key) const {
    const auto found = m_shapes.find(key);
    return found == m_shapes.end() ? nullptr : found->second;
}

void Connection::CacheShape(std::string key, std::shared_ptr<RecordsetShape> shape) {
    if (m_shapes.size() >= kShapeCacheSize) m_shapes.clear();
    m_shapes[std::move(key)] = std::move(shape);
}

void Connection::Raise(int code) const {
    // Prefers the connection's extended code, and falls back to the code given when that is 0.
    RaiseEngineError(sqlite3_extended_errcode(m_db) ? sqlite3_extended_errcode(m_db) : code,
                     sqlite3_errmsg(m_db), m_path);
}

namespace testing {
// A negative count counts as 0.
void FailNextWritesWithLock(int count) { g_injectedLocks = std::max(count, 0); }
void FillDiskAfter(int pages) { g_pagesLeftOnDisk = pages; }
}  // namespace testing

}  // namespace dao

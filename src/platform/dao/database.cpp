/*
 * Implements the workspace, database and transaction objects over a shared Connection. A Database
 * holds that connection, and every member reaches it through Conn(), which raises 3420 once it is
 * closed or was never opened. Table definitions and passwords go through the catalog, recordsets
 * through Recordset::Impl, and action queries through the dialect's translation before SQLite runs
 * them. A Transaction begins in its constructor and rolls back in its destructor unless Commit
 * succeeded; AppendTableDef and SetPassword rely on this to land all or nothing.
 */
#include <filesystem>
#include <optional>

#include "platform/dao/catalog.h"
#include "platform/dao/connection.h"
#include "platform/dao/dao.h"
#include "platform/dao/engine_errors.h"
#include "platform/dao/field_codec.h"
#include "platform/dao/recordset_impl.h"
#include "platform/dao/schema.h"
#include "platform/dao/sql_dialect.h"

namespace dao {
namespace {

// The password of a connect string such as ";pwd=secret;" ("" when it gives none).
std::string ConnectPassword(std::string_view connect) {
    std::size_t start = 0;
    // `<=` lets the segment after the last ';' be checked too, since find gives npos there and min
    // turns it into size(); for ";PWD=secret;" the parts are "" and "PWD=secret", giving "secret"
    // with its case kept.
    while (start <= connect.size()) {
        const std::size_t end = std::min(connect.find(';', start), connect.size());
        const std::string_view part = connect.substr(start, end - start);
        if (part.size() >= 4 && LowerCase(part.substr(0, 4)) == "pwd=") return std::string(part.substr(4));
        start = end + 1;
    }
    return {};
}

void RemoveDatabaseFiles(const std::string& path) {
    std::error_code ignored;
    // Errors are ignored, so a companion file that never existed does not replace the exception
    // being rethrown.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix, ignored);
}

}  // namespace

// --- Workspace ---

Database Workspace::CreateDatabase(const std::string& path, const std::string& locale) const {
    if (std::filesystem::exists(path)) RaiseEngine(vb::kErrDatabaseExists);
    auto connection = std::make_shared<Connection>(path, Connection::Mode::Create, false);
    try {
        connection->Begin();
        catalog::Create(*connection, locale);
        connection->Commit();
    } catch (...) {
        // The connection is closed before the files are removed, so that no half-made database
        // with a partial catalog is left behind.
        connection->Close();
        RemoveDatabaseFiles(path);
        throw;
    }
    return Database(std::move(connection));
}

Database Workspace::OpenDatabase(const std::string& path, bool exclusive, bool readOnly,
                                 const std::string& connect) const {
    // A directory or other non-regular path is reported as a missing file too; no Mode::Create is
    // used here, so nothing is created.
    if (!std::filesystem::is_regular_file(path)) RaiseEngine(vb::kErrDatabaseFileNotFound, path);
    auto connection = std::make_shared<Connection>(
        path, readOnly ? Connection::Mode::ReadOnly : Connection::Mode::ReadWrite, exclusive);
    // The format check runs before the password check, which reads the catalog.
    catalog::CheckFormat(*connection);
    if (!catalog::PasswordMatches(*connection, ConnectPassword(connect))) RaiseEngine(vb::kErrNotValidPassword);
    return Database(std::move(connection));
}

// --- Database ---

Database::Database(std::shared_ptr<Connection> connection) : m_connection(std::move(connection)) {}

Connection& Database::Conn() const {
    if (!IsOpen()) RaiseEngine(vb::kErrObjectClosed);
    return *m_connection;
}

const std::string& Database::Name() const { return Conn().Path(); }

bool Database::IsOpen() const { return m_connection && m_connection->IsOpen(); }

void Database::Close() { Conn().Close(); }

std::vector<std::string> Database::TableNames() const { return catalog::TableNames(Conn()); }

TableDef Database::GetTableDef(std::string_view tableName) const {
    const auto def = catalog::FindTable(Conn(), tableName);
    if (!def) RaiseEngine(vb::kErrItemNotFound);
    return *def;
}

void Database::AppendTableDef(const TableDef& def) {
    // If AppendTable throws, the Transaction's destructor rolls the whole table back.
    Transaction transaction(*this);
    catalog::AppendTable(Conn(), def);
    transaction.Commit();
}

Recordset Database::OpenRecordset(std::string_view sql, RecordsetType type, const Params& params) const {
    // Called only for its 3420 when the database is closed.
    Conn();
    return Recordset(std::make_unique<Recordset::Impl>(m_connection, sql, type, params));
}

long Database::Execute(std::string_view sql, const Params& params) const {
    Connection& connection = Conn();
    const std::vector<dialect::Token> tokens = dialect::Translate(sql);
    if (dialect::IsSelect(tokens)) RaiseEngine(vb::kErrSelectExecuted);
    const auto statement = connection.Prepare(dialect::Join(tokens));
    std::vector<Cell> values;
    // Parameters are converted before BeforeWrite, so a value that fails to convert raises before
    // any write is counted.
    for (const vb::Variant& value : params) values.push_back(ToParameter(value));
    connection.BeforeWrite();
    const std::optional<std::string> target = dialect::InsertTarget(tokens);
    const auto def = target ? catalog::FindTable(connection, *target) : nullptr;
    // Statements other than an INSERT, and inserts into tables with no rules for new rows, need no
    // savepoint.
    if (!def || schema::RulesForNewRows(*def).Empty()) {
        statement->Run(values);
        return connection.Changes();
    }
    // The rows inserted and the rules applied to them land together. Rows added by one INSERT
    // take the rowids after the highest one, so they are the last `added` rowids.
    connection.Savepoint("dao_insert");
    try {
        statement->Run(values);
        const long added = connection.Changes();
        const std::int64_t last = connection.LastInsertRowid();
        // Example: 3 rows added with last rowid 10 gives the range 8 to 10.
        if (added > 0) catalog::ApplyRulesToNewRows(connection, *def, last - added + 1, last);
        connection.ExecScript("RELEASE dao_insert");
        return added;
    } catch (...) {
        connection.RollbackTo("dao_insert");
        throw;
    }
}

void Database::EnsureLookupIndex(std::string_view table, std::string_view column) const {
    Connection& connection = Conn();
    // Defined indexes are named "<table>.<index>"; the layer's own begin with "~lookup:".
    const std::string name = "~lookup:" + std::string(table) + ":" + std::string(column);
    // The remembered name skips the statement; IF NOT EXISTS covers an index that an earlier
    // connection already made in the file.
    if (connection.KnowsLookupIndex(name)) return;
    connection.ExecScript("CREATE INDEX IF NOT EXISTS " + dialect::QuoteName(name) + " ON " +
                          dialect::QuoteName(table) + " (" + dialect::QuoteName(column) + ")");
    connection.RememberLookupIndex(name);
}

void Database::SetPassword(std::string_view password) const {
    Transaction transaction(*this);
    catalog::SetPassword(Conn(), password);
    transaction.Commit();
}

// --- Transaction ---

Transaction::Transaction(const Database& db) : m_db(db) { m_db.Conn().Begin(); }

Transaction::~Transaction() {
    // Skipping a closed database keeps Conn() from raising 3420 inside a destructor.
    if (!m_done && m_db.IsOpen()) m_db.Conn().Rollback();
}

void Transaction::Commit() {
    m_db.Conn().Commit();
    // Set only after Commit returns, so a failed commit is still rolled back by the destructor.
    m_done = true;
}

}  // namespace dao

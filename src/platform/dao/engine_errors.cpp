/*
 * Builds, raises and sorts the database layer's errors. EngineError pairs a runtime error number
 * and its text with SQLite's extended result code. EngineMessage turns a number into its text,
 * quoting the subject where the text names one, and RaiseEngine and RaiseNoFreeKey throw the
 * result. IsLastingFailure and IsNoFreeKey examine a caught vb::Error after the fact. The
 * no-free-key error shares its number with an ordinary numeric overflow, and only its SQLite code
 * of zero tells the two apart, so both checks rely on RaiseNoFreeKey passing that zero.
 */
#include "platform/dao/engine_errors.h"

#include <sqlite3.h>

#include <cstdint>
#include <limits>

#include "platform/dao/dao.h"

namespace dao {

// The SQLite code is kept next to the runtime's number and text so that IsLastingFailure and
// IsNoFreeKey can classify the error later without parsing the description.
EngineError::EngineError(int number, std::string description, int sqliteCode)
    : vb::Error(number, std::move(description)), m_sqliteCode(sqliteCode) {}

bool IsLastingFailure(const vb::Error& error) {
    // These engine numbers count as lasting whatever raised them, even when no SQLite code is
    // attached.
    switch (error.Number()) {
    case vb::kErrDatabaseFileNotFound:
    case vb::kErrReadOnly:
    case vb::kErrInputTableNotFound:
    case vb::kErrUnrecognizedDatabase:
    case vb::kErrObjectClosed: return true;
    default: break;
    }
    // This check comes before the SQLite-code test, because the no-free-key error carries code 0
    // and the switch below would otherwise return false for it.
    if (IsNoFreeKey(error)) return true;
    const auto* engine = dynamic_cast<const EngineError*>(&error);
    if (!engine) return false;
    // The low byte of an extended result code is its primary code, so an extended code such as
    // SQLITE_IOERR_READ, which is SQLITE_IOERR | (1 << 8), still matches SQLITE_IOERR here.
    switch (engine->SqliteCode() & 0xFF) {
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN: return true;
    // Any other primary code, such as SQLITE_BUSY or SQLITE_CONSTRAINT, is not counted as lasting.
    default: return false;
    }
}

std::string EngineMessage(int number, std::string_view subject) {
    // The subject is copied once so the texts below can concatenate it. Numbers whose text quotes
    // nothing simply ignore it.
    const std::string s(subject);
    switch (number) {
    case vb::kErrTableExists: return "Table '" + s + "' already exists.";
    case vb::kErrUpdateWithoutEdit: return "Update or CancelUpdate without AddNew or Edit.";
    case vb::kErrNoCurrentRecord: return "No current record.";
    case vb::kErrDuplicateKey:
        return "The changes you requested to the table were not successful because they would "
               "create duplicate values in the index, primary key, or relationship.";
    case vb::kErrDatabaseFileNotFound: return "Could not find file '" + s + "'.";
    case vb::kErrReadOnly: return "Cannot update. Database or object is read-only.";
    case vb::kErrNotValidPassword: return "Not a valid password.";
    case vb::kErrNullInPrimaryKey: return "Index or primary key cannot contain a Null value.";
    // Here the subject is the expected count given as text; for example, "2" yields "Too few
    // parameters. Expected 2.".
    case vb::kErrTooFewParameters: return "Too few parameters. Expected " + s + ".";
    case vb::kErrSelectExecuted: return "Cannot execute a select query.";
    case vb::kErrQuerySyntax: return "Syntax error in query expression '" + s + "'.";
    case vb::kErrInputTableNotFound: return "The database engine cannot find the input table or query '" + s + "'.";
    case vb::kErrInvalidSqlStatement:
        return "Invalid SQL statement; expected 'DELETE', 'INSERT', 'PROCEDURE', 'SELECT', or 'UPDATE'.";
    case vb::kErrTextAfterStatement: return "Characters found after end of SQL statement.";
    case vb::kErrFieldTooSmall: return "The field is too small to accept the amount of data you attempted to add.";
    case vb::kErrFieldNotUpdatable: return "Field cannot be updated.";
    case vb::kErrRecordDeleted: return "Record is deleted.";
    case vb::kErrRecordLocked: return "Could not update; currently locked by another session on this machine.";
    case vb::kErrFieldDefinedTwice: return "Cannot define field more than once.";
    case vb::kErrDatabaseExists: return "Database already exists.";
    case vb::kErrInvalidOperation: return "Invalid operation.";
    case vb::kErrNotSupported: return "Operation is not supported for this type of object.";
    case vb::kErrInvalidFieldType: return "Invalid field data type.";
    case vb::kErrNoFields: return "No field defined--cannot append TableDef or Index.";
    case vb::kErrItemNotFound: return "Item not found in this collection.";
    case vb::kErrPrimaryKeyExists: return "Primary key already exists.";
    case vb::kErrIndexExists: return "Index already exists.";
    case vb::kErrZeroLengthString: return "Field '" + s + "' cannot be a zero-length string.";
    case vb::kErrUnrecognizedDatabase: return "Unrecognized database format '" + s + "'.";
    case vb::kErrNumericFieldOverflow: return "Numeric field overflow.";
    case vb::kErrObjectClosed: return "Object invalid or no longer set.";
    case vb::kErrOverflow: return vb::ErrorText(number);  // an amount beyond what money columns store
    // Any number without its own entry gets a generic text that quotes the subject inside the
    // parentheses.
    default: return "Reserved error (" + s + "); there is no message for this error.";
    }
}

void RaiseEngine(int number, std::string_view subject, int sqliteCode) {
    // The description always comes from EngineMessage, so the text a caller catches matches the
    // number it carries.
    throw EngineError(number, EngineMessage(number, subject), sqliteCode);
}

bool IsNoFreeKey(const vb::Error& error) {
    const auto* engine = dynamic_cast<const EngineError*>(&error);
    // All three conditions must hold. A plain vb::Error with the same number fails the cast, and
    // an overflow that SQLite reported carries a nonzero code.
    return engine && engine->Number() == vb::kErrNumericFieldOverflow && engine->SqliteCode() == 0;
}

void RaiseNoFreeKey(std::string_view table, std::string_view field) {
    // This uses its own text rather than EngineMessage's "Numeric field overflow.", naming the
    // table, the key field and the limit, which is the int32 maximum of 2147483647.
    throw EngineError(vb::kErrNumericFieldOverflow,
                      "The table '" + std::string(table) + "' has no key left for a new row: its '" + std::string(field) +
                          "' has reached " + std::to_string(std::numeric_limits<std::int32_t>::max()) +
                          ", the largest number the field holds.");
}

}  // namespace dao

#include "platform/dao/engine_errors.h"

#include <sqlite3.h>

#include "platform/dao/dao.h"

namespace dao {

EngineError::EngineError(int number, std::string description, int sqliteCode)
    : vb::Error(number, std::move(description)), m_sqliteCode(sqliteCode) {}

bool IsLastingFailure(const vb::Error& error) {
    switch (error.Number()) {
    case kErrFileNotFound:
    case kErrReadOnly:
    case kErrNoSuchTable:
    case kErrUnrecognizedFormat:
    case kErrObjectClosed: return true;
    default: break;
    }
    const auto* engine = dynamic_cast<const EngineError*>(&error);
    if (!engine) return false;
    switch (engine->SqliteCode() & 0xFF) {
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN: return true;
    default: return false;
    }
}

std::string EngineMessage(int number, std::string_view subject) {
    const std::string s(subject);
    switch (number) {
    case kErrTableExists: return "Table '" + s + "' already exists.";
    case kErrUpdateWithoutEdit: return "Update or CancelUpdate without AddNew or Edit.";
    case kErrNoCurrentRecord: return "No current record.";
    case kErrDuplicateKey:
        return "The changes you requested to the table were not successful because they would "
               "create duplicate values in the index, primary key, or relationship.";
    case kErrFileNotFound: return "Could not find file '" + s + "'.";
    case kErrReadOnly: return "Cannot update. Database or object is read-only.";
    case kErrBadPassword: return "Not a valid password.";
    case kErrNullInKey: return "Index or primary key cannot contain a Null value.";
    case kErrTooFewParameters: return "Too few parameters. Expected " + s + ".";
    case kErrSelectExecuted: return "Cannot execute a select query.";
    case kErrSyntax: return "Syntax error in query expression '" + s + "'.";
    case kErrNoSuchTable: return "The database engine cannot find the input table or query '" + s + "'.";
    case kErrInvalidStatement:
        return "Invalid SQL statement; expected 'DELETE', 'INSERT', 'PROCEDURE', 'SELECT', or 'UPDATE'.";
    case kErrTextAfterStatement: return "Characters found after end of SQL statement.";
    case kErrFieldTooSmall: return "The field is too small to accept the amount of data you attempted to add.";
    case kErrFieldNotUpdatable: return "Field cannot be updated.";
    case kErrRecordDeleted: return "Record is deleted.";
    case kErrLocked: return "Could not update; currently locked by another session on this machine.";
    case kErrFieldDefinedTwice: return "Cannot define field more than once.";
    case kErrDatabaseExists: return "Database already exists.";
    case kErrInvalidOperation: return "Invalid operation.";
    case kErrNotSupported: return "Operation is not supported for this type of object.";
    case kErrInvalidFieldType: return "Invalid field data type.";
    case kErrNoFields: return "No field defined--cannot append TableDef or Index.";
    case kErrItemNotFound: return "Item not found in this collection.";
    case kErrPrimaryKeyExists: return "Primary key already exists.";
    case kErrIndexExists: return "Index already exists.";
    case kErrZeroLength: return "Field '" + s + "' cannot be a zero-length string.";
    case kErrUnrecognizedFormat: return "Unrecognized database format '" + s + "'.";
    case kErrNumericOverflow: return "Numeric field overflow.";
    case kErrObjectClosed: return "Object invalid or no longer set.";
    default: return "Reserved error (" + s + "); there is no message for this error.";
    }
}

void RaiseEngine(int number, std::string_view subject, int sqliteCode) {
    throw EngineError(number, EngineMessage(number, subject), sqliteCode);
}

}  // namespace dao

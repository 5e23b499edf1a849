// The engine's error numbers that the database layer raises, with their descriptions. The numbers
// are what the suite's programs handle and show: they cannot change.
#pragma once

#include <string>
#include <string_view>

#include "platform/vb/error.h"

namespace dao {

enum EngineErrorNumber : int {
    kErrReserved = 3000,              // Reserved error (an engine failure without a number of its own)
    kErrTableExists = 3010,           // Table '<name>' already exists
    kErrUpdateWithoutEdit = 3020,     // Update or CancelUpdate without AddNew or Edit
    kErrNoCurrentRecord = 3021,       // No current record
    kErrDuplicateKey = 3022,          // duplicate values in the index or primary key
    kErrFileNotFound = 3024,          // Could not find file '<path>'
    kErrReadOnly = 3027,              // Database or object is read-only
    kErrBadPassword = 3031,           // Not a valid password
    kErrNullInKey = 3058,             // Index or primary key cannot contain a Null value
    kErrTooFewParameters = 3061,      // Too few parameters. Expected <n>
    kErrSelectExecuted = 3065,        // Cannot execute a select query
    kErrSyntax = 3075,                // Syntax error in query expression
    kErrNoSuchTable = 3078,           // cannot find the input table or query '<name>'
    kErrInvalidStatement = 3129,      // Invalid SQL statement
    kErrTextAfterStatement = 3142,    // Characters found after end of SQL statement
    kErrFieldTooSmall = 3163,         // The field is too small for the data
    kErrFieldNotUpdatable = 3164,     // Field cannot be updated
    kErrRecordDeleted = 3167,         // Record is deleted
    kErrLocked = 3186,                // currently locked by another session
    kErrFieldDefinedTwice = 3191,     // Cannot define field more than once
    kErrDatabaseExists = 3204,        // Database already exists
    kErrInvalidOperation = 3219,      // Invalid operation
    kErrNotSupported = 3251,          // Operation is not supported for this type of object
    kErrInvalidFieldType = 3259,      // Invalid field data type
    kErrNoFields = 3264,              // No field defined
    kErrItemNotFound = 3265,          // Item not found in this collection
    kErrPrimaryKeyExists = 3283,      // Primary key already exists
    kErrIndexExists = 3284,           // Index already exists
    kErrZeroLength = 3315,            // Field '<table>.<field>' cannot be a zero-length string
    kErrUnrecognizedFormat = 3343,    // Unrecognized database format '<path>'
    kErrNumericOverflow = 3349,       // Numeric field overflow
    kErrObjectClosed = 3420,          // Object invalid or no longer set
};

// The description of `number`; `subject` is the name, path or detail that the text quotes.
std::string EngineMessage(int number, std::string_view subject = {});

// True when the error will meet every further write to the database the same way: the file is
// read-only, full, damaged or gone, a table is missing, or the disk fails.
bool IsLastingFailure(const vb::Error& error);

// Raises EngineError with the number, its description and SQLite's code (0: found by the layer).
[[noreturn]] void RaiseEngine(int number, std::string_view subject = {}, int sqliteCode = 0);

}  // namespace dao

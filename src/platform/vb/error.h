// Errors of the language runtime and the database engine: the one list of error numbers (the
// database layer's descriptions of its numbers are in dao/engine_errors.h).
// Every failure the system meets is a vb::Error carrying the original error number and its
// description; each routine handles the numbers its own description names. The numbers are
// part of what the suite's programs and messages show: they cannot change.
#pragma once

#include <stdexcept>
#include <string>

namespace vb {

enum ErrorNumber : int {
    // Runtime
    kErrIllegalCall = 5,              // Invalid procedure call or argument
    kErrOverflow = 6,                 // Overflow
    kErrSubscriptOutOfRange = 9,      // Subscript out of range
    kErrTypeMismatch = 13,            // Type mismatch
    kErrBadFileNameOrNumber = 52,     // Bad file name or number
    kErrFileNotFound = 53,            // File not found
    kErrBadFileMode = 54,             // Bad file mode (reading a file opened for output, ...)
    kErrFileAlreadyOpen = 55,         // File already open
    kErrInputPastEnd = 62,            // Input past end of file
    kErrTooManyFiles = 67,            // Too many files (no free file number)
    kErrPermissionDenied = 70,        // Permission denied (also: file locked by another process)
    kErrPathFileAccess = 75,          // Path/File access error
    kErrInvalidUseOfNull = 94,        // Invalid use of Null
    // Database engine
    kErrReserved = 3000,              // Reserved error (an engine failure without a number of its own)
    kErrTableExists = 3010,           // Table already exists
    kErrUpdateWithoutEdit = 3020,     // Update or CancelUpdate without AddNew or Edit
    kErrNoCurrentRecord = 3021,       // No current record
    kErrDuplicateKey = 3022,          // Duplicate value in index or primary key
    kErrDatabaseFileNotFound = 3024,  // Could not find file (a database)
    kErrReadOnly = 3027,              // Database or object is read-only
    kErrNotValidPassword = 3031,      // Not a valid password
    kErrNullInPrimaryKey = 3058,      // Index or primary key cannot contain a Null value
    kErrTooFewParameters = 3061,      // Too few parameters
    kErrSelectExecuted = 3065,        // Cannot execute a select query
    kErrQuerySyntax = 3075,           // Syntax error in query expression
    kErrInputTableNotFound = 3078,    // Cannot find the input table or query
    kErrInvalidSqlStatement = 3129,   // Invalid SQL statement
    kErrTextAfterStatement = 3142,    // Characters found after end of SQL statement
    kErrFieldTooSmall = 3163,         // The field is too small for the data
    kErrFieldNotUpdatable = 3164,     // Field cannot be updated
    kErrRecordDeleted = 3167,         // Record is deleted
    kErrRecordLocked = 3186,          // Could not save; currently locked by another user
    kErrFieldDefinedTwice = 3191,     // Cannot define field more than once
    kErrDatabaseExists = 3204,        // Database already exists
    kErrInvalidOperation = 3219,      // Invalid operation
    kErrNotSupported = 3251,          // Operation is not supported for this type of object
    kErrInvalidFieldType = 3259,      // Invalid field data type
    kErrNoFields = 3264,              // No field defined
    kErrItemNotFound = 3265,          // Item not found in this collection
    kErrPrimaryKeyExists = 3283,      // Primary key already exists
    kErrIndexExists = 3284,           // Index already exists
    kErrZeroLengthString = 3315,      // Field cannot be a zero-length string
    kErrUnrecognizedDatabase = 3343,  // Unrecognized database format
    kErrNumericFieldOverflow = 3349,  // Numeric field overflow
    kErrObjectClosed = 3420,          // Object invalid or no longer set
};

class Error : public std::runtime_error {
public:
    Error(int number, std::string description);

    int Number() const { return m_number; }
    const std::string& Description() const { return m_description; }

private:
    int m_number;
    std::string m_description;
};

// The runtime's own description of an error number ("Overflow", "File not found", ...).
std::string ErrorText(int number);

// Raises the error with the runtime's own description, or with the given one.
[[noreturn]] void Raise(int number);
[[noreturn]] void Raise(int number, std::string description);

}  // namespace vb

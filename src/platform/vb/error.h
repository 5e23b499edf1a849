// Errors of the language runtime and the database engine.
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
    kErrTableExists = 3010,           // Table already exists
    kErrNoCurrentRecord = 3021,       // No current record
    kErrDuplicateKey = 3022,          // Duplicate value in index or primary key
    kErrDatabaseFileNotFound = 3024,  // Could not find file
    kErrNotValidPassword = 3031,      // Not a valid password
    kErrNullInPrimaryKey = 3058,      // Index or primary key cannot contain a Null value
    kErrFieldTooSmall = 3163,         // The field is too small for the data
    kErrRecordLocked = 3186,          // Could not save; currently locked by another user
    kErrDatabaseExists = 3204,        // Database already exists
    kErrItemNotFound = 3265,          // Item not found in this collection
    kErrZeroLengthString = 3315,      // Field cannot be a zero-length string
    kErrUnrecognizedDatabase = 3343,  // Unrecognized database format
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

/*
 * Builds and throws the runtime's errors: ErrorText maps a runtime error number to its
 * description, and Raise throws a vb::Error carrying the number with that text or with a
 * description the caller passes.
 */
#include "platform/vb/error.h"

#include <utility>

namespace vb {

Error::Error(int number, std::string description)
    : std::runtime_error(description), m_number(number), m_description(std::move(description)) {}

std::string ErrorText(int number) {
    switch (number) {
    case kErrIllegalCall: return "Invalid procedure call or argument";
    case kErrOverflow: return "Overflow";
    case kErrSubscriptOutOfRange: return "Subscript out of range";
    case kErrTypeMismatch: return "Type mismatch";
    case kErrBadFileNameOrNumber: return "Bad file name or number";
    case kErrFileNotFound: return "File not found";
    case kErrBadFileMode: return "Bad file mode";
    case kErrFileAlreadyOpen: return "File already open";
    case kErrInputPastEnd: return "Input past end of file";
    case kErrTooManyFiles: return "Too many files";
    case kErrPermissionDenied: return "Permission denied";
    case kErrPathFileAccess: return "Path/File access error";
    case kErrInvalidUseOfNull: return "Invalid use of Null";
    // Any number without a case here, the database numbers from 3000 up included, gets this
    // generic text.
    default: return "Application-defined or object-defined error";
    }
}

void Raise(int number) {
    throw Error(number, ErrorText(number));
}

void Raise(int number, std::string description) {
    throw Error(number, std::move(description));
}

}  // namespace vb

// The descriptions of the engine's error numbers (vb/error.h) that the database layer raises.
#pragma once

#include <string>
#include <string_view>

#include "platform/vb/error.h"

namespace dao {

// The description of `number`; `subject` is the name, path or detail that the text quotes.
std::string EngineMessage(int number, std::string_view subject = {});

// True when the error will meet every further write to the database the same way: the file is
// read-only, full, damaged or gone, a table is missing, or the disk fails.
bool IsLastingFailure(const vb::Error& error);

// Raises EngineError with the number, its description and SQLite's code (0: found by the layer).
[[noreturn]] void RaiseEngine(int number, std::string_view subject = {}, int sqliteCode = 0);

}  // namespace dao

// The descriptions of the engine's error numbers (vb/error.h) that the database layer raises.
#pragma once

#include <string>
#include <string_view>

#include "platform/vb/error.h"

namespace dao {

// The description of `number`; `subject` is the name, path or detail that the text quotes.
std::string EngineMessage(int number, std::string_view subject = {});

// True when the error will meet every further write to the database the same way: the file is
// read-only, full, damaged or gone, a table is missing, the disk fails, or a table has no key
// left for a new row (RaiseNoFreeKey).
bool IsLastingFailure(const vb::Error& error);

// Raises EngineError with the number, its description and SQLite's code (0: found by the layer).
[[noreturn]] void RaiseEngine(int number, std::string_view subject = {}, int sqliteCode = 0);

// Raises 3349 for a new row of `table` that no key is left for: its key `field` has reached the
// top of the Long range. Only the layer's own check raises 3349 without an SQLite code.
[[noreturn]] void RaiseNoFreeKey(std::string_view table, std::string_view field);
// Whether the error is RaiseNoFreeKey's.
bool IsNoFreeKey(const vb::Error& error);

}  // namespace dao

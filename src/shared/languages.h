// Lookup in the string table of the business objects' texts (gasLangStrings of the program's state).
#pragma once

#include <cstdint>
#include <string>

namespace shared {

// The entry at the index; a missing entry shows "Error in GetString " with the error and gives "".
std::string GetString(std::int32_t index);

}  // namespace shared

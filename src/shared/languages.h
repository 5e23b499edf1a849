// The string table of the business objects' texts (entry 3: the title of their error boxes).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace shared {

extern std::vector<std::string> gasLangStrings;

// The entry at the index; a missing entry shows "Error in GetString " with the error and gives "".
std::string GetString(std::int32_t index);

}  // namespace shared

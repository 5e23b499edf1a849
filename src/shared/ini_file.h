// The suite's settings file lumetra.ini, written beside a new database: 39 lines of one value
// each, in code page 1252, each ended by CR LF. Nothing in this program reads it.
#pragma once

#include <array>
#include <string>

namespace shared {

inline constexpr const char* kIniFileName = "lumetra.ini";

// Settings values written to the file (process-wide; entries 1 to 20, 33 to 43, 45 and 46 of
// gasIniValues are written, the others never are).
extern std::array<std::string, 51> gasIniValues;
extern std::string gsIniLine21;
extern std::string gsIniLine22;
extern std::string gsIniLine23;
extern std::string gsIniLine24;
extern std::string gsIniLine25;

// Writes lumetra.ini in the program's folder, replacing any file of that name. A blank entry 1
// becomes the program's folder (without its trailing "/"), an empty entry 17 becomes "-1".
void SaveIniFile();
// The same, written to `path`.
void SaveIniFile(const std::string& path);

}  // namespace shared

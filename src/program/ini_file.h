// The suite's settings file lumetra.ini, written beside a new database: 39 lines of one value
// each, in code page 1252, each ended by CR LF, from gasIniValues and gsIniLine21 to 25 of the
// program's state. Nothing in this program reads it.
#pragma once

#include <string>

namespace program {

inline constexpr const char* kIniFileName = "lumetra.ini";

// Writes lumetra.ini in the program's folder, replacing any file of that name. A blank entry 1
// becomes the program's folder (without its trailing "/"), an empty entry 17 becomes "-1".
void SaveIniFile();
// The same, written to `path`.
void SaveIniFile(const std::string& path);

}  // namespace program

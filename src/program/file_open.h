// Opening a numbered file with its mode, access and sharing given as words ("output", "read write",
// "lock read write", ...), retrying a failing open for a minute.
#pragma once

#include <cstdint>
#include <string>

namespace program {

// Opens sPath on nFileNum. Mode words: input, output, append, binary, random; access words: read,
// write, read write (as the mode honours them); lock words: shared, lock read, lock write,
// lock read write; words are trimmed and compared in lower case, others are left out (an unknown
// mode opens nothing). lRecLen counts when above 0 and the mode takes it. A failure that lasts 60
// seconds ends the program after a message when sErrMode is "i" (any case); otherwise its number
// goes to nErrResult, which is 0 after an open.
void OpenFileByMode(const std::string& sPath, const std::string& sMode, const std::string& sAccess,
                    const std::string& sLock, std::int16_t nFileNum, std::int32_t lRecLen,
                    const std::string& sErrMode, std::int16_t& nErrResult);

}  // namespace program

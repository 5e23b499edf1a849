// The stored form of a password, as every program of the suite reads and writes it in the Users
// table: the upper-cased password as its code page 1252 character codes in decimal, run together
// ("abc" is stored as "656667"). Codes below 100 take two digits, the others three.
#pragma once

#include <string>

namespace program {

// The stored form of sPwd; sPwd itself is upper-cased.
std::string EncodePassword(std::string& sPwd);
// The upper-cased password of a stored form; the stored text is upper-cased too. A text that
// EncodePassword cannot have made (a character other than a digit, a code outside 32 to 255)
// gives "".
std::string DecodePassword(std::string& sStored);

}  // namespace program

// The stored form of a password, as every program of the suite reads and writes it in the Users
// table: the upper-cased password as its code page 1252 character codes in decimal, run together
// ("abc" is stored as "656667"). Codes below 100 take two digits, the others three.
#pragma once

#include <optional>
#include <string>

namespace program {

// The stored form of sPwd; sPwd itself is upper-cased.
std::string EncodePassword(std::string& sPwd);
// The upper-cased password of a stored form; the stored text is upper-cased too. None for a text
// that no password has as its form: an empty one, a character other than a digit, a code outside
// 32 to 255, or digits left over after the last code. No password matches such a text.
std::optional<std::string> DecodePassword(std::string& sStored);
// Whether the stored form carries the password back as it is (upper-cased): never for the empty
// password, nor for one holding a control character or a character outside code page 1252.
bool CanStorePassword(const std::string& password);

}  // namespace program

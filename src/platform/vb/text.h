// Text functions of the runtime over UTF-8 strings. Positions and lengths count characters,
// not bytes (a stray byte that is not UTF-8 counts as one character and passes unchanged);
// UCase and LCase change the letters of the Windows-1252 repertoire; Asc and Chr use that code
// page as the runtime did.
#pragma once

#include <string>
#include <string_view>

namespace vb {

std::string Trim(std::string_view text);   // spaces only; tabs stay
std::string LTrim(std::string_view text);
std::string RTrim(std::string_view text);
std::string UCase(std::string_view text);
std::string LCase(std::string_view text);
std::size_t Len(std::string_view text);                     // characters
std::string Left(std::string_view text, std::size_t count);
std::string Right(std::string_view text, std::size_t count);
std::string Mid(std::string_view text, std::size_t start);  // start is 1-based
std::string Mid(std::string_view text, std::size_t start, std::size_t count);
// 1-based character position of `find` in `text` from `start`, 0 when absent.
std::size_t InStr(std::string_view text, std::string_view find, std::size_t start = 1);
int Asc(std::string_view text);  // code page 1252 code of the first character; "" raises 5
std::string Chr(int code);       // code 0 to 255 in code page 1252; others raise 5

// Trim, Left and Mid as views into `text`, for callers that copy only what they keep.
std::string_view TrimView(std::string_view text);
std::string_view LeftView(std::string_view text, std::size_t count);
std::string_view MidView(std::string_view text, std::size_t start, std::size_t count);
// UCase(a) == UCase(b), without building either.
bool UCaseEquals(std::string_view a, std::string_view b);

// The runtime's number reading: blanks, tabs and line feeds skipped, "." always the decimal
// point, optional sign and exponent, &H and &O whole numbers; stops at the first character that
// cannot continue the number; 0 when the text holds no leading number ("1 2" gives 12, "1,500"
// gives 1, "$5" gives 0, "&HFFFF" gives -1 as a 16-bit number). Too large a number raises 6.
double Val(std::string_view text);

// Code page 1252 bytes to UTF-8 and back. The five bytes the code page leaves undefined (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same number, so every byte round-trips.
// Characters without a 1252 code, and malformed UTF-8 bytes, become "?".
std::string Cp1252ToUtf8(std::string_view bytes);
std::string Utf8ToCp1252(std::string_view text);
bool IsValidUtf8(std::string_view bytes);
bool IsAscii(std::string_view bytes);  // no byte above 0x7F: the same text in 1252 and in UTF-8

}  // namespace vb

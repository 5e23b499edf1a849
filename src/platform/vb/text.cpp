/*
 * Implements the runtime's text functions over UTF-8 strings whose positions count characters.
 * DecodeAt reads one character, or a one-byte invalid character for a byte that starts no
 * well-formed sequence, and every function steps through text with it. AsciiRunLength first skips
 * a leading run of ASCII bytes eight at a time, since each is one character. Case mapping and the
 * 1252 conversions go through the byte table and its reverse search.
 */
#include "platform/vb/text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

#include "platform/vb/error.h"
#include "platform/vb/number_scan.h"

namespace vb {

namespace {

constexpr char32_t kReplacement = U'?';

bool IsAsciiByte(char byte) { return static_cast<unsigned char>(byte) < 0x80; }

// Length of the run of ASCII bytes that begins `text`, tested eight bytes at a time.
std::size_t AsciiRunLength(std::string_view text) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    std::size_t pos = 0;
    // memcpy reads the eight bytes without an aligned load. A block with any high bit set stops
    // the loop, and the byte loop below finds its first non-ASCII byte.
    for (; pos + sizeof(std::uint64_t) <= text.size(); pos += sizeof(std::uint64_t)) {
        std::uint64_t block = 0;
        std::memcpy(&block, text.data() + pos, sizeof block);
        if ((block & kHighBits) != 0) break;
    }
    while (pos < text.size() && IsAsciiByte(text[pos])) ++pos;
    return pos;
}

// Unicode of the code page 1252 bytes 0x80 to 0x9F. The five bytes the code page leaves undefined
// map to the C1 control of the same number, so that every byte survives the round trip.
constexpr std::array<char32_t, 32> kHighControls{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t UnicodeOfByte(unsigned char byte) {
    return byte >= 0x80 && byte <= 0x9F ? kHighControls[byte - 0x80] : static_cast<char32_t>(byte);
}

std::optional<unsigned char> ByteOfUnicode(char32_t code) {
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<unsigned char>(code);
    // This is the reverse of UnicodeOfByte, found by a linear search of the 32 entries; a code
    // such as 0x100 with no entry gives nullopt.
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == code) return static_cast<unsigned char>(0x80 + i);
    }
    return std::nullopt;
}

// One character of UTF-8 text. A byte that does not start a well-formed sequence is a character
// of its own, so that every function still works on text that is not valid UTF-8.
struct Utf8Char {
    char32_t code;  // kInvalid for such a byte
    std::size_t size;
    static constexpr char32_t kInvalid = 0xFFFFFFFF;
};

Utf8Char DecodeAt(std::string_view text, std::size_t pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return {lead, 1};
    std::size_t size = 0;
    char32_t code = 0;
    char32_t minimum = 0;
    // The lead byte fixes the length and the smallest code that length may carry, so an overlong
    // 0xE0 0x80 0x80 is refused. 0xC0, 0xC1, 0xF5 and up, and stray continuation bytes, fall to
    // the invalid case.
    if (lead >= 0xC2 && lead <= 0xDF) size = 2, code = lead & 0x1F, minimum = 0x80;
    else if (lead >= 0xE0 && lead <= 0xEF) size = 3, code = lead & 0x0F, minimum = 0x800;
    else if (lead >= 0xF0 && lead <= 0xF4) size = 4, code = lead & 0x07, minimum = 0x10000;
    else return {Utf8Char::kInvalid, 1};
    // A sequence cut off by the end of the text is invalid and only its lead byte is consumed, so
    // the next byte is decoded on its own.
    if (pos + size > text.size()) return {Utf8Char::kInvalid, 1};
    for (std::size_t i = 1; i < size; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return {Utf8Char::kInvalid, 1};
        code = (code << 6) | (byte(i) & 0x3F);
    }
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {Utf8Char::kInvalid, 1};
    return {code, size};
}

void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Byte offset of the character at 0-based index `chars`, or text.size() past the end.
std::size_t ByteOffset(std::string_view text, std::size_t chars) {
    // Each ASCII byte is a character of its own.
    std::size_t pos = AsciiRunLength(text.substr(0, chars));
    // At most `chars` bytes are scanned for the ASCII run. For "ab" + é + "c" with chars 3, the
    // run is 2 and one character is left; decoding é then moves pos to 4, the offset of "c".
    chars -= pos;
    for (; pos < text.size() && chars > 0; --chars) pos += DecodeAt(text, pos).size;
    return pos;
}

// Pairs of capital and small letters of the code page 1252 repertoire outside A-Z and the
// Latin-1 block, where the small letter is the capital + 0x20.
constexpr std::array<std::pair<char32_t, char32_t>, 4> kOtherCasePairs{
    {{0x0160, 0x0161}, {0x0152, 0x0153}, {0x017D, 0x017E}, {0x0178, 0x00FF}}};

char32_t ToUpper(char32_t code) {
    // Small letters a-z and 0xE0 to 0xFE except 0xF7 lie 0x20 above their capitals. 0xDF is
    // outside that range and stays, and 0xFF goes through the pairs table.
    if ((code >= U'a' && code <= U'z') || (code >= 0xE0 && code <= 0xFE && code != 0xF7)) return code - 0x20;
    for (const auto& [upper, lower] : kOtherCasePairs) {
        if (code == lower) return upper;
    }
    return code;
}

char32_t ToLower(char32_t code) {
    if ((code >= U'A' && code <= U'Z') || (code >= 0xC0 && code <= 0xDE && code != 0xD7)) return code + 0x20;
    for (const auto& [upper, lower] : kOtherCasePairs) {
        if (code == upper) return lower;
    }
    return code;
}

template <class Map>
std::string MapLetters(std::string_view text, Map map) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        // ASCII bytes map without decoding; ToUpper and ToLower keep an ASCII letter ASCII, so the
        // narrowing cast loses nothing.
        if (IsAsciiByte(text[pos])) {
            out += static_cast<char>(map(static_cast<unsigned char>(text[pos++])));
            continue;
        }
        const Utf8Char c = DecodeAt(text, pos);
        // An invalid byte is copied unchanged, so text that is not UTF-8 passes through UCase and
        // LCase byte for byte.
        if (c.code == Utf8Char::kInvalid) out += text[pos];
        else AppendUtf8(out, map(c.code));
        pos += c.size;
    }
    return out;
}

}  // namespace

std::string_view TrimView(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string_view LeftView(std::string_view text, std::size_t count) { return text.substr(0, ByteOffset(text, count)); }

std::string_view MidView(std::string_view text, std::size_t start, std::size_t count) {
    if (start == 0) Raise(kErrIllegalCall);
    // start is 1-based and 0 raises kErrIllegalCall. A start past the end gives an empty view,
    // since ByteOffset stops at the text's size.
    return LeftView(text.substr(ByteOffset(text, start - 1)), count);
}

bool UCaseEquals(std::string_view a, std::string_view b) {
    // ASCII bytes are characters of their own, and no other character upper-cases to ASCII, so the
    // texts compare byte by byte up to the first byte that is not ASCII.
    std::size_t pos = 0;
    for (; pos < a.size() && pos < b.size() && IsAsciiByte(a[pos]) && IsAsciiByte(b[pos]); ++pos) {
        if (ToUpper(static_cast<unsigned char>(a[pos])) != ToUpper(static_cast<unsigned char>(b[pos]))) return false;
    }
    // The loop reached the end of one text, so the two are equal only if the other ended at the
    // same byte.
    if (pos == a.size() || pos == b.size()) return a.size() == b.size();
    return UCase(a.substr(pos)) == UCase(b.substr(pos));
}

std::string LTrim(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

std::string RTrim(std::string_view text) {
    const auto last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

std::string Trim(std::string_view text) { return std::string(TrimView(text)); }

std::string UCase(std::string_view text) { return MapLetters(text, ToUpper); }
std::string LCase(std::string_view text) { return MapLetters(text, ToLower); }

std::size_t Len(std::string_view text) {
    std::size_t count = AsciiRunLength(text);
    // Each step counts one character, decoded or invalid byte alike: "a" + é + a stray 0xFF byte
    // is four bytes and three characters.
    for (std::size_t pos = count; pos < text.size(); pos += DecodeAt(text, pos).size) ++count;
    return count;
}

std::string Left(std::string_view text, std::size_t count) { return std::string(LeftView(text, count)); }

std::string Right(std::string_view text, std::size_t count) {
    const std::size_t length = Len(text);
    // The tail is located by counting from the front: for a 5-character text and count 2 it starts
    // at character index 3. A count at or above the length returns the whole text.
    return count >= length ? std::string(text) : std::string(text.substr(ByteOffset(text, length - count)));
}

std::string Mid(std::string_view text, std::size_t start) {
    if (start == 0) Raise(kErrIllegalCall);
    return std::string(text.substr(ByteOffset(text, start - 1)));
}

std::string Mid(std::string_view text, std::size_t start, std::size_t count) {
    return std::string(MidView(text, start, count));
}

std::size_t InStr(std::string_view text, std::string_view find, std::size_t start) {
    if (start == 0) Raise(kErrIllegalCall);
    // The start check comes before the empty-find case, so InStr("ab", "", 2) gives 2 but
    // InStr("ab", "", 3) gives 0.
    if (start > Len(text)) return 0;
    if (find.empty()) return start;
    const std::size_t found = text.find(find, ByteOffset(text, start - 1));
    // The search runs on bytes from the start character's offset; a hit's byte offset becomes a
    // 1-based character position by counting the characters before it.
    return found == std::string_view::npos ? 0 : Len(text.substr(0, found)) + 1;
}

int Asc(std::string_view text) {
    if (text.empty()) Raise(kErrIllegalCall);
    const Utf8Char c = DecodeAt(text, 0);
    // A first byte that is not UTF-8 is returned as its own value, and a decoded character with no
    // 1252 code gives the code of '?'.
    if (c.code == Utf8Char::kInvalid) return static_cast<unsigned char>(text[0]);
    return ByteOfUnicode(c.code).value_or(static_cast<unsigned char>(kReplacement));
}

std::string Chr(int code) {
    if (code < 0 || code > 255) Raise(kErrIllegalCall);
    std::string out;
    AppendUtf8(out, UnicodeOfByte(static_cast<unsigned char>(code)));
    return out;
}

double Val(std::string_view text) {
    return detail::ScanNumber(text, detail::NumberScanMode::Val).value;
}

std::string Cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    while (!bytes.empty()) {
        const std::size_t run = AsciiRunLength(bytes);
        // Whole ASCII runs are copied at once, and the one byte after each run becomes the UTF-8
        // of its 1252 character, so no input byte is dropped.
        out.append(bytes.substr(0, run));
        if (run == bytes.size()) break;
        AppendUtf8(out, UnicodeOfByte(static_cast<unsigned char>(bytes[run])));
        bytes.remove_prefix(run + 1);
    }
    return out;
}

std::string Utf8ToCp1252(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const Utf8Char c = DecodeAt(text, pos);
        // A C1 control such as U+0081 finds its byte in the table, which is how the bytes read by
        // Cp1252ToUtf8 come back unchanged.
        const auto byte = c.code == Utf8Char::kInvalid ? std::nullopt : ByteOfUnicode(c.code);
        out += static_cast<char>(byte.value_or(static_cast<unsigned char>(kReplacement)));
        pos += c.size;
    }
    return out;
}

bool IsAscii(std::string_view bytes) { return AsciiRunLength(bytes) == bytes.size(); }

bool IsValidUtf8(std::string_view bytes) {
    for (std::size_t pos = AsciiRunLength(bytes); pos < bytes.size();) {
        const Utf8Char c = DecodeAt(bytes, pos);
        if (c.code == Utf8Char::kInvalid) return false;
        pos += c.size;
        // ASCII runs between non-ASCII characters are skipped in blocks rather than decoded one by
        // one.
        pos += AsciiRunLength(bytes.substr(pos));
    }
    return true;
}

}  // namespace vb

/*
 * Converts passwords to and from a run of decimal codes. Encoding upper-cases the text, converts
 * it to code page 1252 and writes each byte's value. Decoding splits the digits into two- or
 * three-digit codes and rebuilds the text. CanStorePassword runs both and compares.
 */
#include "program/passwords.h"

#include "platform/vb/text.h"

namespace program {

namespace {
constexpr int kFirstStoredCode = 32;   // codes below this never come from EncodePassword
constexpr int kLastStoredCode = 255;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

std::string EncodePassword(std::string& sPwd) {
    sPwd = vb::UCase(sPwd);
    std::string stored;
    for (const char byte : vb::Utf8ToCp1252(sPwd)) stored += std::to_string(static_cast<unsigned char>(byte));
    return stored;
}

std::optional<std::string> DecodePassword(std::string& sStored) {
    sStored = vb::UCase(sStored);
    if (sStored.empty()) return std::nullopt;
    std::string bytes;
    for (std::size_t i = 0; i < sStored.size();) {
        // Two digits read as a value below 32 are the start of a three-digit code.
        const std::size_t width = (sStored.size() - i >= 2 && sStored.compare(i, 2, "32") < 0) ? 3 : 2;
        if (sStored.size() - i < width) return std::nullopt;
        int code = 0;
        for (std::size_t k = i; k < i + width; ++k) {
            if (!IsDigit(sStored[k])) return std::nullopt;
            code = code * 10 + (sStored[k] - '0');
        }
        // For "299": "29" is below "32", so three digits are read, and 299 is rejected here as
        // above 255.
        if (code < kFirstStoredCode || code > kLastStoredCode) return std::nullopt;
        bytes += static_cast<char>(code);
        i += width;
    }
    return vb::UCase(vb::Cp1252ToUtf8(bytes));
}

bool CanStorePassword(const std::string& password) {
    std::string typed = password;
    std::string stored = EncodePassword(typed);
    const std::optional<std::string> back = DecodePassword(stored);
    // Compares against the text as Encode upper-cased it, so any character the round trip gives
    // back differently makes this false.
    return back && *back == typed;
}

}  // namespace program

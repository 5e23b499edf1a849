/*
 * Reads the longest leading number of a text for Val and for the Variant's text conversion, which
 * differ only in the mode. ScanNumber runs a one-use Scanner whose position moves over the text.
 * It reads either an &H/&O whole number, or a sign, digits, fraction and exponent gathered into a
 * decimal string that std::from_chars reads. The mode decides where blanks are skipped and whether
 * '$' and ',' count.
 */
#include "platform/vb/number_scan.h"

#include <charconv>
#include <cstdint>
#include <string>

#include "platform/vb/error.h"

namespace vb::detail {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int DigitValue(char c, int radix) {
    int value = -1;
    if (IsDigit(c)) value = c - '0';
    else if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
    return value < radix ? value : -1;
}

class Scanner {
public:
    Scanner(std::string_view text, NumberScanMode mode) : m_text(text), m_mode(mode) {}

    NumberScan Scan() {
        SkipIgnored(true);
        // '&' is recognised only before any sign, so "-&H10" finds no digit and gives no number.
        if (Peek() == '&') return ScanRadix();
        std::string number;
        if (Peek() == '+' || Peek() == '-') {
            number += Peek();
            Advance();
        }
        // Only a conversion accepts one '$' after the sign; in Val mode "$5" finds no digit and
        // gives 0.
        if (m_mode == NumberScanMode::Conversion && Peek() == '$') Advance();
        NumberScan scan;
        const bool integerDigits = ReadDigits(number, true);
        bool fractionDigits = false;
        if (Peek() == '.') {
            const std::size_t dot = m_pos;
            Advance();
            number += '.';
            fractionDigits = ReadDigits(number, false);
            if (!integerDigits && !fractionDigits) m_pos = dot;
        }
        if (!integerDigits && !fractionDigits) return scan;
        scan.found = true;
        ReadExponent(number);
        scan.value = ToDouble(number);
        // Trailing blanks count as part of the number here, so TextToNumber can require end to
        // reach the text's size, as for " 5 ".
        if (m_mode == NumberScanMode::Conversion) SkipIgnored(true);
        scan.end = m_pos;
        return scan;
    }

private:
    char Peek() const { return m_pos < m_text.size() ? m_text[m_pos] : '\0'; }
    // Every step past a character skips what the mode ignores inside a number. In Val mode this
    // joins "1 2" into "12"; in Conversion mode it skips nothing.
    void Advance() {
        ++m_pos;
        SkipIgnored(false);
    }
    // Val skips blanks, tabs and line feeds everywhere; a conversion only around the number.
    void SkipIgnored(bool outside) {
        if (m_mode == NumberScanMode::Conversion && !outside) return;
        while (m_pos < m_text.size() &&
               (m_text[m_pos] == ' ' || m_text[m_pos] == '\t' ||
                (m_mode == NumberScanMode::Val && m_text[m_pos] == '\n'))) {
            ++m_pos;
        }
    }

    bool ReadDigits(std::string& number, bool integerPart) {
        bool any = false;
        while (true) {
            if (IsDigit(Peek())) {
                number += Peek();
                any = true;
            } else if (!(integerPart && any && m_mode == NumberScanMode::Conversion && Peek() == ',')) {
                return any;
            }
            Advance();
        }
    }

    // E or D, an optional sign and at least one digit; otherwise the letter is not part of the number.
    void ReadExponent(std::string& number) {
        const char letter = Peek();
        if (letter != 'e' && letter != 'E' && letter != 'd' && letter != 'D') return;
        const std::size_t start = m_pos;
        std::string exponent = "e";
        Advance();
        if (Peek() == '+' || Peek() == '-') {
            exponent += Peek();
            Advance();
        }
        if (!ReadDigits(exponent, false)) {
            // On "2E+x" the position goes back to the E, so the number is 2 and end points at the
            // E.
            m_pos = start;
            return;
        }
        number += exponent;
    }

    static double ToDouble(const std::string& number) {
        // from_chars does not take a leading '+', so it is stepped over; a '-' stays in the text
        // it reads.
        const char* first = number.data() + (number[0] == '+' ? 1 : 0);
        double value = 0;
        const auto [end, error] = std::from_chars(first, number.data() + number.size(), value);
        if (error == std::errc::result_out_of_range) {
            // Too small to hold reads as 0; too large is an overflow.
            const std::size_t e = number.find('e');
            // This is decided by the exponent text alone: a '-' right after the 'e' reads as 0, as
            // for "1e-400", and any other out-of-range text raises, as "1e400" and "-1e400" do.
            if (e == std::string::npos || number[e + 1] != '-') Raise(kErrOverflow);
            return 0;
        }
        return value;
    }

    // &H and &O whole numbers: up to 16 bits read as an Integer, up to 32 bits as a Long.
    NumberScan ScanRadix() {
        NumberScan scan;
        const std::size_t start = m_pos;
        Advance();
        const char prefix = Peek();
        const int radix = prefix == 'h' || prefix == 'H' ? 16 : prefix == 'o' || prefix == 'O' ? 8 : 0;
        if (radix == 0) {
            m_pos = start;
            return scan;
        }
        Advance();
        std::uint64_t value = 0;
        for (int digit = DigitValue(Peek(), radix); digit >= 0; digit = DigitValue(Peek(), radix)) {
            value = value * radix + static_cast<std::uint64_t>(digit);
            if (value > 0xFFFFFFFFu) Raise(kErrOverflow);
            scan.found = true;
            Advance();
        }
        if (!scan.found) {
            m_pos = start;
            return scan;
        }
        // The bits are read as a signed number of the smallest fitting width: "&HFFFF" is 65535
        // and gives -1, "&H10000" gives 65536, and "&HFFFFFFFF" gives -1 as a Long.
        if (value <= 0xFFFFu) scan.value = static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
        else scan.value = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
        if (m_mode == NumberScanMode::Conversion) SkipIgnored(true);
        scan.end = m_pos;
        return scan;
    }

    std::string_view m_text;
    NumberScanMode m_mode;
    std::size_t m_pos = 0;
};

}  // namespace

NumberScan ScanNumber(std::string_view text, NumberScanMode mode) {
    return Scanner(text, mode).Scan();
}

}  // namespace vb::detail

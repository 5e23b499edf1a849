// Inside the runtime layer only: the scanner of number texts behind Val and the Variant's
// conversion of text to a number.
#pragma once

#include <cstddef>
#include <string_view>

namespace vb::detail {

enum class NumberScanMode {
    Val,         // blanks, tabs and line feeds skipped anywhere; stops at the first other character
    Conversion,  // blanks only around the number; "," groups digits and "$" may lead the number
};

struct NumberScan {
    double value = 0;
    std::size_t end = 0;  // position after the last character that belonged to the number
    bool found = false;   // a digit was read
};

// Raises 6 when the number is too large for a Double or a &H/&O number exceeds 32 bits.
NumberScan ScanNumber(std::string_view text, NumberScanMode mode);

}  // namespace vb::detail

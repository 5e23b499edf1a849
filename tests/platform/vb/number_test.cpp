// Number reading (Val, the Variant's text conversion), rounding conversions and Currency.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/vb/currency.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"
#include "platform/vb/variant.h"

#include "support/error_of.h"

namespace vb {
namespace {

struct ValCase {
    const char* text;
    double expected;
};

class ValTest : public testing::TestWithParam<ValCase> {};

TEST_P(ValTest, reads_the_leading_number) {
    EXPECT_DOUBLE_EQ(Val(GetParam().text), GetParam().expected) << "Val(\"" << GetParam().text << "\")";
}

// Val reads the longest leading number: spaces, tabs and LF are skipped inside it, so "  1 2 3" is
// 123, but CR ends it, and a comma, slash or second point stops it. D works as E, an unfinished
// exponent is dropped and a tiny number underflows to 0. &H and &O values that fit 16 bits read as
// signed 16-bit, so &HFFFF is -1 and &H8000 is -32768, and larger ones as 32-bit, so &H10000 is
// 65536 and &HFFFFFFFF is -1.
INSTANTIATE_TEST_SUITE_P(Texts, ValTest,
                         testing::Values(ValCase{"", 0}, ValCase{"123", 123}, ValCase{"  1 2 3", 123},
                                         ValCase{"1 2", 12}, ValCase{"\t1\n2", 12}, ValCase{"3 1/2", 31},
                                         ValCase{"1,500", 1}, ValCase{"$5", 0}, ValCase{"-3.5", -3.5},
                                         ValCase{"+4", 4}, ValCase{"- 5", -5}, ValCase{"--5", 0},
                                         ValCase{".5", 0.5}, ValCase{"5.", 5}, ValCase{".", 0},
                                         ValCase{"1.2.3", 1.2}, ValCase{"1e3", 1000}, ValCase{"1D2", 100},
                                         ValCase{"2E-2", 0.02}, ValCase{"1E", 1}, ValCase{"1e+", 1},
                                         ValCase{"1e-400", 0}, ValCase{"12abc", 12}, ValCase{"abc", 0},
                                         ValCase{"0x1A", 0}, ValCase{"&HFF", 255}, ValCase{"&hff", 255},
                                         ValCase{"&HFFFF", -1}, ValCase{"&H8000", -32768},
                                         ValCase{"&H10000", 65536}, ValCase{"&HFFFFFFFF", -1},
                                         ValCase{"&O17", 15}, ValCase{"&o177777", -1}, ValCase{"&O", 0},
                                         ValCase{"&HG", 0}, ValCase{"&X1", 0}, ValCase{"1\r2", 1}));

TEST(Val, too_large_a_number_is_an_overflow) {
    EXPECT_EQ(support::ErrorOf([] { Val("1e400"); }), kErrOverflow);
    // Nine hex digits are more than 32 bits.
    EXPECT_EQ(support::ErrorOf([] { Val("&H100000000"); }), kErrOverflow);
}

struct TextToNumberCase {
    const char* text;
    std::optional<double> expected;
};

TEST(TextToNumber, converts_only_a_whole_number_text) {
    // The whole text must be a number, but thousands commas, a dollar sign and surrounding spaces
    // or tabs are allowed, unlike in Val.
    const TextToNumberCase cases[] = {
        {"12", 12},       {" 1,500 ", 1500}, {"$5", 5},          {"-$5.25", -5.25},  {"1e3", 1000},
        {"&HFF", 255},    {"\t7\t", 7},      {"", std::nullopt}, {"abc", std::nullopt}, {"12abc", std::nullopt},
        {"1 2", std::nullopt}, {"True", std::nullopt}, {".", std::nullopt}, {",5", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(TextToNumber(c.text), c.expected) << "\"" << c.text << "\"";
}

struct RoundCase {
    double value;
    long long expected;  // kOverflow when the conversion must raise 6
};
// Marks an expected overflow; no case expects the real minimum.
constexpr long long kOverflow = std::numeric_limits<long long>::min();

TEST(CInt, rounds_half_to_even_and_overflows_outside_16_bits) {
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. 32767.5 rounds to 32768, one
    // past the top, so it overflows, while -32768.5 rounds to the even -32768 and stays in range.
    const RoundCase cases[] = {{2.5, 2},          {3.5, 4},           {-2.5, -2},         {-3.5, -4},
                               {2.4999, 2},       {0.5, 0},           {1.5, 2},           {32767.4, 32767},
                               {32767.5, kOverflow}, {-32768.5, -32768}, {-32768.6, kOverflow},
                               {1e10, kOverflow}};
    for (const auto& c : cases) {
        if (c.expected == kOverflow) EXPECT_EQ(support::ErrorOf([&] { CInt(c.value); }), kErrOverflow) << c.value;
        else EXPECT_EQ(CInt(c.value), c.expected) << c.value;
    }
}

TEST(CLng, rounds_half_to_even_and_overflows_outside_32_bits) {
    // -2147483648.5 rounds to the even -2147483648, the lowest 32-bit value, so it does not
    // overflow.
    const RoundCase cases[] = {{2.5, 2},
                               {-7.5, -8},
                               {100000.5, 100000},
                               {2147483647.4, 2147483647},
                               {2147483647.5, kOverflow},
                               {-2147483648.5, -2147483648LL},
                               {-2147483649.0, kOverflow}};
    for (const auto& c : cases) {
        if (c.expected == kOverflow) EXPECT_EQ(support::ErrorOf([&] { CLng(c.value); }), kErrOverflow) << c.value;
        else EXPECT_EQ(CLng(c.value), c.expected) << c.value;
    }
}

TEST(CSng, rounds_to_single_precision_and_overflows_beyond_its_range) {
    EXPECT_EQ(CSng(0.1), 0.1f);
    // 16777217 has no exact float and rounds to 16777216.
    EXPECT_EQ(CSng(16777217.0), 16777216.0f);
    EXPECT_EQ(support::ErrorOf([] { CSng(1e39); }), kErrOverflow);
}

struct CurrencyCase {
    double value;
    std::int64_t scaled;
};

TEST(CCur, rounds_to_four_decimals_half_to_even) {
    // 1.03125 and 1.09375 are exact binary fractions whose fifth decimal is exactly a half.
    const CurrencyCase cases[] = {{1.03125, 10312},  {1.09375, 10938},  {-1.03125, -10312}, {12.34, 123400},
                                  {0.00004, 0},      {0.00006, 1},      {-0.1, -1000},
                                  {922337203685477.0, 9223372036854770000}};
    // Scaled holds the value times 10000: 1.03125 gives 10312.5, rounded to the even 10312, and
    // 1.09375 gives 10937.5, rounded to 10938.
    for (const auto& c : cases) EXPECT_EQ(CCur(c.value).Scaled(), c.scaled) << c.value;
    // 922337203685477.6 times 10000 is past the largest int64, 9223372036854775807.
    EXPECT_EQ(support::ErrorOf([] { CCur(922337203685477.6); }), kErrOverflow);
    EXPECT_EQ(support::ErrorOf([] { CCur(-1e16); }), kErrOverflow);
}

TEST(CurrencyValue, prints_without_trailing_zeros) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {125000, "12.5"}, {-30000, "-3"}, {1, "0.0001"}, {-1, "-0.0001"}, {0, "0"},
        {std::numeric_limits<std::int64_t>::min(), "-922337203685477.5808"},
        {std::numeric_limits<std::int64_t>::max(), "922337203685477.5807"}};
    // Trailing zeros of the four decimals are dropped, and a value with no fraction prints no
    // point.
    for (const auto& [scaled, text] : cases) EXPECT_EQ(Currency::FromScaled(scaled).ToString(), text);
}

TEST(CurrencyValue, arithmetic_beyond_the_range_overflows) {
    const Currency largest = Currency::FromScaled(std::numeric_limits<std::int64_t>::max());
    const Currency smallest = Currency::FromScaled(std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(support::ErrorOf([&] { largest + Currency::FromScaled(1); }), kErrOverflow);
    EXPECT_EQ(support::ErrorOf([&] { smallest - Currency::FromScaled(1); }), kErrOverflow);
    // The smallest value has no positive counterpart, so negating it overflows.
    EXPECT_EQ(support::ErrorOf([&] { -smallest; }), kErrOverflow);
    // 922337203685478 whole units exceed the largest value, 922337203685477.5807.
    EXPECT_EQ(support::ErrorOf([] { Currency::FromWhole(922337203685478); }), kErrOverflow);
    EXPECT_EQ(Currency::FromWhole(-5) + Currency::FromDouble(0.25), Currency::FromDouble(-4.75));
}

TEST(NumberText, prints_up_to_15_significant_digits) {
    // Fifteen significant digits turn 0.1 + 0.2 into 0.3; from 1e15 up and below 0.0001 the text
    // switches to E notation with a sign and at least two exponent digits, and -0 prints as 0.
    const std::pair<double, const char*> cases[] = {
        {5, "5"},        {0.5, "0.5"},     {-0.25, "-0.25"},        {0.1 + 0.2, "0.3"},
        {1e15, "1E+15"}, {1e-5, "1E-05"},  {0.0001, "0.0001"},      {123456789012345.0, "123456789012345"},
        {-0.0, "0"},     {1.0 / 3, "0.333333333333333"}, {123456789012345678.0, "1.23456789012346E+17"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(NumberText(value), text);
}

}  // namespace
}  // namespace vb

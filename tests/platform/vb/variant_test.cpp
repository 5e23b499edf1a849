// The Variant's Empty and Null and its conversions, and the runtime's error texts.
#include <gtest/gtest.h>

#include "platform/vb/error.h"
#include "platform/vb/variant.h"

#include "support/error_of.h"

namespace vb {
namespace {

// Each typed read of Null raises kErrInvalidUseOfNull, and that includes ToString, so Null cannot
// be read the way Empty is read below. ErrorOf runs the lambda and gives the number of the error
// it raised, which is compared with the constant.
TEST(Variant, null_read_into_any_typed_value_is_invalid_use_of_null) {
    const Variant null = Null;
    EXPECT_TRUE(null.IsNull());
    EXPECT_EQ(support::ErrorOf([&] { null.ToBool(); }), kErrInvalidUseOfNull);
    EXPECT_EQ(support::ErrorOf([&] { null.ToInteger(); }), kErrInvalidUseOfNull);
    EXPECT_EQ(support::ErrorOf([&] { null.ToLong(); }), kErrInvalidUseOfNull);
    EXPECT_EQ(support::ErrorOf([&] { null.ToSingle(); }), kErrInvalidUseOfNull);
    EXPECT_EQ(support::ErrorOf([&] { null.ToDouble(); }), kErrInvalidUseOfNull);
    EXPECT_EQ(support::ErrorOf([&] { null.ToCurrency(); }), kErrInvalidUseOfNull);
    EXPECT_EQ(support::ErrorOf([&] { null.ToDate(); }), kErrInvalidUseOfNull);
    EXPECT_EQ(support::ErrorOf([&] { null.ToString(); }), kErrInvalidUseOfNull);
}

// A default-constructed Variant is Empty. Every typed read of it succeeds and gives that type's
// zero: False, 0, a zero Currency, empty text and a default Date.
TEST(Variant, empty_reads_as_zero_false_and_empty_text) {
    const Variant empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_FALSE(empty.ToBool());
    EXPECT_EQ(empty.ToLong(), 0);
    EXPECT_EQ(empty.ToCurrency(), Currency());
    EXPECT_EQ(empty.ToString(), "");
    EXPECT_EQ(empty.ToDate(), Date());
}

TEST(Variant, text_converts_as_the_runtime_does) {
    EXPECT_EQ(Variant("12").ToInteger(), 12);
    // The text is converted with half-even rounding: "2.5" lies exactly between 2 and 3, so it
    // goes to the even 2.
    EXPECT_EQ(Variant("2.5").ToInteger(), 2);
    // Blanks around the number and a thousands separator are both accepted.
    EXPECT_EQ(Variant(" 1,500 ").ToLong(), 1500);
    // Currency keeps four decimal places. 12.34567 rounds to 12.3457, which is held as the scaled
    // value 123457.
    EXPECT_EQ(Variant("12.34567").ToCurrency(), Currency::FromScaled(123457));
    // The &H prefix reads the text as hexadecimal, so FF gives 255.
    EXPECT_EQ(Variant("&HFF").ToLong(), 255);
    EXPECT_TRUE(Variant("True").ToBool());
    EXPECT_FALSE(Variant(" false ").ToBool());
    // Any text that reads as a nonzero number counts as True.
    EXPECT_TRUE(Variant("-1").ToBool());
    // Date text is read month first, so "3/7/2024" is 7 March.
    EXPECT_EQ(Variant("3/7/2024").ToDate(), Date::FromParts(2024, 3, 7));
    EXPECT_EQ(support::ErrorOf([] { Variant("abc").ToDouble(); }), kErrTypeMismatch);
    // Only True and False are accepted as boolean words; "yes" is a type mismatch.
    EXPECT_EQ(support::ErrorOf([] { Variant("yes").ToBool(); }), kErrTypeMismatch);
    // Empty text is a type mismatch, unlike the Empty Variant, which reads as 0.
    EXPECT_EQ(support::ErrorOf([] { Variant("").ToLong(); }), kErrTypeMismatch);
    // A number followed by other text is refused as a whole; it is never partly read.
    EXPECT_EQ(support::ErrorOf([] { Variant("12 apples").ToLong(); }), kErrTypeMismatch);
    EXPECT_EQ(support::ErrorOf([] { Variant("not a date").ToDate(); }), kErrTypeMismatch);
    // 40000 is a valid number but above Integer's 32767, so the error is overflow rather than
    // mismatch.
    EXPECT_EQ(support::ErrorOf([] { Variant("40000").ToInteger(); }), kErrOverflow);
}

// True reads as -1 when converted to Integer.
TEST(Variant, numbers_convert_with_half_even_rounding_and_overflow) {
    EXPECT_EQ(Variant(true).ToInteger(), -1);
    // On an exact tie, half-even rounding goes to the even neighbour: 3.5 gives 4 and 2.5 gives 2.
    // The same holds for negatives, so -3.5 gives -4.
    EXPECT_EQ(Variant(3.5).ToInteger(), 4);
    EXPECT_EQ(Variant(Currency::FromDouble(2.5)).ToInteger(), 2);
    EXPECT_EQ(Variant(Currency::FromDouble(-3.5)).ToLong(), -4);
    EXPECT_EQ(Variant(std::int32_t{32767}).ToInteger(), 32767);
    EXPECT_EQ(support::ErrorOf([] { Variant(std::int32_t{40000}).ToInteger(); }), kErrOverflow);
    // 3,000,000,000 is above the Long range, which ends at 2,147,483,647.
    EXPECT_EQ(support::ErrorOf([] { Variant(Currency::FromWhole(3000000000)).ToLong(); }), kErrOverflow);
    // The Double 0.1 converts to the Single nearest to it, which is the same value as the literal
    // 0.1f.
    EXPECT_EQ(Variant(0.1).ToSingle(), 0.1f);
    // The whole part of the Double counts days and the fraction counts part of a day, so .5 is 12
    // o'clock.
    EXPECT_EQ(Variant(45358.5).ToDate(), Date::FromParts(2024, 3, 7, 12));
    EXPECT_EQ(support::ErrorOf([] { Variant(1e300).ToDate(); }), kErrOverflow);
}

// A Single prints in its short form ("0.1"), not as its full binary value. A Date prints
// month/day/year with a 12-hour clock: the hour has no leading zero, minutes and seconds have two
// digits, and AM or PM follows.
TEST(Variant, prints_each_type_as_the_runtime_does) {
    const std::pair<Variant, const char*> cases[] = {
        {Variant(true), "True"},
        {Variant(false), "False"},
        {Variant(std::int16_t{-12}), "-12"},
        {Variant(std::int32_t{100000}), "100000"},
        {Variant(0.1f), "0.1"},
        {Variant(2.5), "2.5"},
        {Variant(Currency::FromDouble(12.5)), "12.5"},
        {Variant(Date::FromParts(2024, 3, 7, 14, 5, 9)), "3/7/2024 2:05:09 PM"},
        {Variant("text"), "text"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(value.ToString(), text);
}

TEST(ErrorText, gives_the_runtime_wording) {
    const std::pair<int, const char*> cases[] = {
        {5, "Invalid procedure call or argument"}, {6, "Overflow"}, {9, "Subscript out of range"},
        {13, "Type mismatch"}, {52, "Bad file name or number"}, {53, "File not found"},
        {55, "File already open"}, {62, "Input past end of file"}, {70, "Permission denied"},
        {75, "Path/File access error"}, {94, "Invalid use of Null"},
        {3186, "Application-defined or object-defined error"}};
    // Streaming the number into the check labels any failing case with the number that failed.
    for (const auto& [number, text] : cases) EXPECT_EQ(ErrorText(number), text) << number;
}

// Raise called with only a number takes the description from ErrorText, and what() gives the same
// text. FAIL is reached only if Raise returns without throwing.
TEST(Raise, throws_the_number_with_its_description) {
    try {
        Raise(kErrFileNotFound);
        FAIL() << "no error raised";
    } catch (const Error& error) {
        EXPECT_EQ(error.Number(), 53);
        EXPECT_EQ(error.Description(), "File not found");
        EXPECT_STREQ(error.what(), "File not found");
    }
    // Raise can be given its own description; here it is for 3022, a number that is not in
    // ErrorText's table above.
    EXPECT_EQ(support::ErrorOf([] { Raise(3022, "Duplicate value"); }), 3022);
}

}  // namespace
}  // namespace vb

// Text functions over UTF-8 and the code page 1252 conversions.
#include <gtest/gtest.h>

#include "platform/vb/text.h"

#include "support/error_of.h"

namespace vb {
namespace {

TEST(Trim, removes_spaces_only) {
    EXPECT_EQ(Trim("  a b  "), "a b");
    // Tabs are kept; only the space character is trimmed.
    EXPECT_EQ(Trim("\ta\t "), "\ta\t");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(LTrim("  a  "), "a  ");
    EXPECT_EQ(RTrim("  a  "), "  a");
}

TEST(Case, changes_the_letters_of_the_1252_repertoire) {
    // Letters with a case partner in code page 1252 change; ß and µ have none there and stay.
    EXPECT_EQ(UCase("abc é ÿ œ š ž à þ ß µ ÷ 1"), "ABC É Ÿ Œ Š Ž À Þ ß µ ÷ 1");
    // Ω lies outside code page 1252 and is left as it is.
    EXPECT_EQ(LCase("ABC É Ÿ Œ Š Ž À Þ × Ω"), "abc é ÿ œ š ž à þ × Ω");
    EXPECT_EQ(UCase("a\xff" "b"), "A\xff" "B");  // a stray byte passes unchanged
}

TEST(Characters, count_characters_not_bytes) {
    // é is two bytes, yet counts as one character.
    EXPECT_EQ(Len("héllo"), 5u);
    EXPECT_EQ(Len(""), 0u);
    EXPECT_EQ(Left("héllo", 2), "hé");
    EXPECT_EQ(Left("hé", 9), "hé");
    EXPECT_EQ(Right("héllo", 4), "éllo");
    EXPECT_EQ(Right("é", 5), "é");
    // Positions are 1-based character positions; a start past the end gives an empty text and
    // start 0 raises the illegal-call error.
    EXPECT_EQ(Mid("héllo", 2, 3), "éll");
    EXPECT_EQ(Mid("héllo", 2), "éllo");
    EXPECT_EQ(Mid("héllo", 9), "");
    EXPECT_EQ(support::ErrorOf([] { Mid("abc", 0); }), kErrIllegalCall);
}

TEST(InStr, gives_character_positions) {
    // wö starts at character 7 even though the é before it takes two bytes.
    EXPECT_EQ(InStr("héllo wörld", "wö"), 7u);
    EXPECT_EQ(InStr("abcabc", "c", 4), 6u);
    EXPECT_EQ(InStr("abc", "x"), 0u);
    EXPECT_EQ(InStr("abc", "a", 4), 0u);
    // An empty search text is found at the start position, except in an empty text, which gives 0.
    EXPECT_EQ(InStr("abc", "", 2), 2u);
    EXPECT_EQ(InStr("", ""), 0u);
    EXPECT_EQ(support::ErrorOf([] { InStr("abc", "a", 0); }), kErrIllegalCall);
}

TEST(AscChr, use_code_page_1252) {
    // Codes without their own 1252 character, such as 129, map to the control character of the
    // same number, so Chr and Asc still pair up.
    const std::pair<int, std::string> cases[] = {{65, "A"},         {128, "€"},        {233, "é"},
                                                 {159, "Ÿ"},        {129, "\u0081"},  {160, "\u00a0"},
                                                 {0, std::string(1, '\0')}};
    for (const auto& [code, text] : cases) {
        EXPECT_EQ(Chr(code), text);
        EXPECT_EQ(Asc(text), code);
    }
    EXPECT_EQ(Asc("éa"), 233);
    // A character outside the code page reads as '?'.
    EXPECT_EQ(Asc("中"), '?');
    EXPECT_EQ(support::ErrorOf([] { Asc(""); }), kErrIllegalCall);
    EXPECT_EQ(support::ErrorOf([] { Chr(256); }), kErrIllegalCall);
    EXPECT_EQ(support::ErrorOf([] { Chr(-1); }), kErrIllegalCall);
}

TEST(CodePage1252, every_byte_survives_the_round_trip) {
    std::string bytes;
    for (int code = 0; code < 256; ++code) bytes += static_cast<char>(code);
    const std::string text = Cp1252ToUtf8(bytes);
    EXPECT_TRUE(IsValidUtf8(text));
    // Each byte becomes one character.
    EXPECT_EQ(Len(text), 256u);
    EXPECT_EQ(Utf8ToCp1252(text), bytes);
}

TEST(CodePage1252, maps_the_high_block_and_replaces_what_it_lacks) {
    const std::pair<const char*, const char*> cases[] = {
        {"\x80", "€"}, {"\x8a", "Š"}, {"\x93\x94", "“”"}, {"\x99", "™"}, {"\x9f", "Ÿ"},
        {"\x81\x8d\x8f\x90\x9d", "\u0081\u008d\u008f\u0090\u009d"}, {"\xe9", "é"}, {"caf\xe9", "café"}};
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(Cp1252ToUtf8(bytes), text);
        EXPECT_EQ(Utf8ToCp1252(text), bytes);
    }
    EXPECT_EQ(Utf8ToCp1252("a中b"), "a?b");
    EXPECT_EQ(Utf8ToCp1252("\u0080"), "?");  // a C1 control the code page has no byte for
    // A byte that is not valid UTF-8 also becomes '?'.
    EXPECT_EQ(Utf8ToCp1252("a\xff"), "a?");
}

// ASCII runs are handled in blocks of eight bytes: a character that is not ASCII must come out the
// same at the start, inside or at the end of a block, and at the end of the text.
TEST(AsciiRuns, text_around_one_other_character_reads_as_byte_by_byte) {
    const std::string ascii = "abcdefghijklmnopqrst";
    // Positions 0 to 20 put é at the start, middle and end of the 8-byte blocks and after the last
    // one.
    for (std::size_t at = 0; at <= ascii.size(); ++at) {
        SCOPED_TRACE(at);
        const std::string before = ascii.substr(0, at);
        const std::string after = ascii.substr(at);
        EXPECT_EQ(Cp1252ToUtf8(before + "\xe9" + after), before + "é" + after);
        EXPECT_EQ(Cp1252ToUtf8(before + after), ascii);
        EXPECT_TRUE(IsAscii(before + after));
        EXPECT_FALSE(IsAscii(before + "\xe9" + after));
        EXPECT_TRUE(IsValidUtf8(before + "é" + after));
        EXPECT_FALSE(IsValidUtf8(before + "\xe9" + after));
        // A lead byte with no following byte must not be read past the end.
        EXPECT_FALSE(IsValidUtf8(before + "\xc3"));  // a character cut by the end
        const std::string text = before + "é" + after;
        EXPECT_EQ(Len(text), ascii.size() + 1);
        EXPECT_EQ(Left(text, at + 1), before + "é");
        EXPECT_EQ(Mid(text, at + 1, 2), "é" + after.substr(0, 1));
        EXPECT_EQ(Right(text, after.size() + 1), "é" + after);
        EXPECT_EQ(UCase(text), UCase(before) + "É" + UCase(after));
        EXPECT_EQ(InStr(text, "é"), at + 1);
    }
}

TEST(Views, cut_as_the_copies_do) {
    const std::string invalidByteFirst = std::string(1, '\xff') + "ab";
    // The text starting with an invalid byte checks that views cut it where the copies do.
    const std::string_view texts[] = {"", "   ", "  a b  ", "héllo wörld ", invalidByteFirst, " \tx\t "};
    for (const std::string_view text : texts) {
        EXPECT_EQ(TrimView(text), Trim(text)) << text;
        // Counts and starts past the end of each text are included.
        for (std::size_t count : {0u, 1u, 2u, 5u, 50u}) {
            EXPECT_EQ(LeftView(text, count), Left(text, count)) << text << count;
            for (std::size_t start : {1u, 2u, 4u, 20u})
                EXPECT_EQ(MidView(text, start, count), Mid(text, start, count)) << text << start << count;
        }
    }
    EXPECT_EQ(support::ErrorOf([] { MidView("abc", 0, 1); }), kErrIllegalCall);
}

TEST(UCaseEquals, compares_as_the_upper_cased_texts_do) {
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    };
    const Case cases[] = {
        {"", "", true},           {"abc", "ABC", true},        {"abc", "abd", false},
        {"ab", "abc", false},     {"abc", "ab", false},        {"", "a", false},
        {"café", "CAFÉ", true},   {"cafe", "CAFÉ", false},     {"ÿ", "Ÿ", true},
        {"œuvre", "ŒUVRE", true}, {"straße", "STRASSE", false}, {"a\xff", "A\xff", true},
        {"a\xff", "A\xfe", false}, {"abcdefghé", "ABCDEFGHÉ", true}, {"Zé", "zÉx", false}};
    // straße and STRASSE differ because UCase leaves ß unchanged; the nine-character cases put é
    // just after a full 8-byte block.
    for (const auto& [a, b, equal] : cases) {
        EXPECT_EQ(UCaseEquals(a, b), equal) << a << " / " << b;
        // Every case must also agree with comparing the upper-cased copies.
        EXPECT_EQ(UCaseEquals(a, b), UCase(a) == UCase(b)) << a << " / " << b;
    }
}

TEST(IsValidUtf8, rejects_malformed_sequences) {
    // Rejected are a sequence cut by the end, a lone continuation byte, a 1252 é between letters
    // and other forms the UTF-8 rules forbid.
    const std::pair<const char*, bool> cases[] = {
        {"", true},           {"plain", true},       {"\xc3\xa9", true},     {"\xf0\x9f\x98\x80", true},
        {"\xc3", false},      {"\xc0\xaf", false},   {"\xe0\x80\xaf", false}, {"\xed\xa0\x80", false},
        {"\xf4\x90\x80\x80", false}, {"\x80", false}, {"\xe9t\xe9", false}};
    for (const auto& [bytes, valid] : cases) EXPECT_EQ(IsValidUtf8(bytes), valid) << bytes;
}

}  // namespace
}  // namespace vb

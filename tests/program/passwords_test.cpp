// The stored password form: what the suite's other programs read and write in Users.Password.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/vb/text.h"
#include "program/passwords.h"

namespace {

struct PasswordCase {
    std::string password;  // as typed
    std::string stored;    // as EncodePassword stores it
};
void PrintTo(const PasswordCase& c, std::ostream* os) { *os << '"' << c.stored << '"'; }

class PasswordForm : public ::testing::TestWithParam<PasswordCase> {};

TEST_P(PasswordForm, encodes_upper_cased_codes_and_decodes_back)
{
    std::string typed = GetParam().password;
    EXPECT_EQ(program::EncodePassword(typed), GetParam().stored);
    EXPECT_EQ(typed, vb::UCase(GetParam().password)) << "the caller's variable is upper-cased";

    std::string stored = GetParam().stored;
    EXPECT_EQ(program::DecodePassword(stored), vb::UCase(GetParam().password));
    EXPECT_EQ(stored, GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Passwords, PasswordForm,
                         ::testing::Values(PasswordCase{"abc", "656667"},
                                           PasswordCase{"{", "123"},            // three digits
                                           PasswordCase{"a{b", "6512366"},      // widths mixed
                                           PasswordCase{" z9", "329057"},       // blank and digit
                                           PasswordCase{"QUELMIX", "81856976777388"},
                                           PasswordCase{"abcdefghijk", "6566676869707172737475"},  // beyond the column's 20
                                           PasswordCase{"\xC3\xA9t\xC3\xA9", "20184201"}));  // "été": 1252 codes

// A stored value that no password has as its form gives no password at all, not even the empty
// one, never a partial one or characters outside the code page.
class MalformedStoredPassword : public ::testing::TestWithParam<std::string> {};

TEST_P(MalformedStoredPassword, decodes_to_no_password)
{
    std::string stored = GetParam();
    EXPECT_EQ(program::DecodePassword(stored), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Passwords, MalformedStoredPassword,
                         ::testing::Values("",         // empty: what the column never holds
                                           "abc",      // no digits
                                           "X1",       // a letter first
                                           "6566x7",   // a letter inside
                                           "300",      // a code above 255
                                           "656",      // an odd digit count: a digit left over
                                           "999",      // ends in a control code
                                           "0765",     // a control code first
                                           "65966",    // "A<TAB>B" as encoded: unreadable
                                           "65\t66",   // a control character inside
                                           "65 66"));  // a blank inside

TEST(PasswordFormTest, the_empty_password_is_encoded_empty_and_never_decoded)
{
    std::string empty;
    std::string stored = program::EncodePassword(empty);
    EXPECT_EQ(stored, "");
    EXPECT_EQ(program::DecodePassword(stored), std::nullopt);
}

TEST(PasswordFormTest, a_password_is_storable_when_its_form_carries_it_back)
{
    struct Case {
        std::string password;
        bool storable;
    };
    const Case cases[] = {
        {"abc", true},
        {"Pa55 word!", true},
        {"\xC3\xA9t\xC3\xA9", true},  // "été": code page 1252
        {std::string(11, 'A'), true},   // longer than the column: the table refuses it on save
        {"", false},
        {"A\tB", false},
        {std::string("A\0B", 3), false},
        {"\x1F", false},
        {"\xE4\xB8\xAD", false},  // outside code page 1252
        {"\xFF", false},          // not UTF-8
    };
    for (const Case& c : cases) {
        EXPECT_EQ(program::CanStorePassword(c.password), c.storable) << '"' << c.password << '"';
    }
}

}  // namespace

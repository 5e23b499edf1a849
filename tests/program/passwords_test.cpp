// The stored password form: what the suite's other programs read and write in Users.Password.
#include <gtest/gtest.h>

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
                                           PasswordCase{"", ""},
                                           PasswordCase{"{", "123"},            // three digits
                                           PasswordCase{"a{b", "6512366"},      // widths mixed
                                           PasswordCase{" z9", "329057"},       // blank and digit
                                           PasswordCase{"QUELMIX", "81856976777388"},
                                           PasswordCase{"\xC3\xA9t\xC3\xA9", "20184201"}));  // "été": 1252 codes

// A stored value that EncodePassword cannot have made gives no password at all, never a partial
// one or characters outside the code page.
class MalformedStoredPassword : public ::testing::TestWithParam<std::string> {};

TEST_P(MalformedStoredPassword, decodes_to_no_password)
{
    std::string stored = GetParam();
    EXPECT_EQ(program::DecodePassword(stored), "");
}

INSTANTIATE_TEST_SUITE_P(Passwords, MalformedStoredPassword,
                         ::testing::Values("abc",      // no digits
                                           "6566x7",   // a letter inside
                                           "300",      // a code above 255
                                           "999",      // ends in a control code
                                           "65 66"));  // a blank inside

}  // namespace

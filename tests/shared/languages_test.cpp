// The string table lookup.
#include <gtest/gtest.h>

#include "program/state.h"
#include "shared/languages.h"
#include "support/scripted_ui.h"

namespace {

class GetStringTest : public ::testing::Test {
protected:
    // Resetting the program state afterwards keeps a string table filled by one test from reaching
    // the next one.
    ~GetStringTest() override { program::ResetProgramState(); }
    support::ScriptedUi script;
};

// An empty table makes every index out of range, so even index 3 shows the message.
TEST_F(GetStringTest, unfilled_table_shows_error_9_and_gives_empty_text)
{
    script.Expect({"Error in GetString 9: Subscript out of range"});
    EXPECT_EQ(shared::GetString(3), "");
}

TEST_F(GetStringTest, filled_table_gives_the_entry_without_a_message)
{
    program::gasLangStrings = {"Error", "b", "c", "Lumetra Objects"};
    EXPECT_EQ(shared::GetString(3), "Lumetra Objects");
    EXPECT_EQ(shared::GetString(0), "Error");
}

TEST_F(GetStringTest, index_outside_the_table_shows_error_9)
{
    program::gasLangStrings = {"Error"};
    // Index 1 is one past the single entry and -1 is below zero; each lookup shows its own
    // message, hence two expectations.
    script.Expect({"Error in GetString 9: Subscript out of range"});
    script.Expect({"Error in GetString 9: Subscript out of range"});
    EXPECT_EQ(shared::GetString(1), "");
    EXPECT_EQ(shared::GetString(-1), "");
}

}  // namespace

/*
 * Tests clsUser's login, logout, load, save and password handling against rows written straight
 * into the Users and TechCert tables. Rows come from AddUserRow, and results are read back with
 * StoredValue, so each check sees what any other reader of the table sees. The login, logout,
 * stale-object and stored-password tests are table driven: each case names its starting row, its
 * inputs and the result code and login marks expected. Tests that expect a message box register it
 * on the fixture's script before the call that shows it.
 */
#include "objects/service/clsUser.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "database/connection.h"
#include "objects/support/objects_fixture.h"
#include "platform/vb/text.h"
#include "program/settings.h"
#include "program/state.h"
#include "service_rows.h"
#include "support/error_of.h"
#include "support/scoped_env.h"

namespace {

using objects::clsUser;
using objects::PermissionSet;
using objects_test::CountRows;
using objects_test::ObjectsTest;
using service_test::AddCertificationRow;
using service_test::AddUserRow;
using service_test::StoredValue;
using service_test::UserRow;

class UserTest : public ObjectsTest {
protected:
    // The three login marks of a row; the defaulted == lets EXPECT_EQ compare all three at once.
    struct Marks {
        bool lm, nv, sar;
        bool operator==(const Marks&) const = default;
    };
    // Each mark is read with its own query on Name; the default name is that of AddUserRow's
    // default row.
    static Marks StoredMarks(const std::string& name = "John Smith")
    {
        const auto mark = [&](const char* column) {
            return StoredValue("SELECT * FROM Users WHERE Name = ?", column, {name}).ToBool();
        };
        return {mark("LoggedInLM"), mark("LoggedInNV"), mark("LoggedInSAR")};
    }
    static bool LastLoginStored(const char* column)
    {
        // A column that is not Null means a login time was stamped in it.
        return !StoredValue("SELECT * FROM Users WHERE Name = 'John Smith'", column).IsNull();
    }
    // The stored password of the user, as the suite's other programs read it.
    static std::string StoredPassword(const std::string& name)
    {
        // Read as stored, so the tests compare the encoded form itself.
        return StoredValue("SELECT Password FROM Users WHERE Name = ?", "Password", {name}).ToString();
    }
};

// --- logging in ---

struct LoginCase {
    // Used as the test's name suffix through the instantiation's name generator.
    const char* name;
    UserRow row;
    bool allowMultipleLogins;
    std::string loginName;
    std::string password;
    std::int16_t application;
    // The raw result code LogIn returns; in the cases an unknown name gives 1, a refusing mark 2
    // and a wrong password 3.
    std::int16_t expected;
    bool lm, nv, sar;  // the marks afterwards
};

class LogInCases : public UserTest, public ::testing::WithParamInterface<LoginCase> {};

// The cases fix the order of checks: a marked row with a wrong password gives the logged-in
// result, so the mark is checked before the password, while with multiple logins allowed the wrong
// password is reported.
TEST_P(LogInCases, answers_by_name_mark_and_password_in_that_order)
{
    const LoginCase& c = GetParam();
    AddUserRow(c.row);
    // The multiple-login setting is a global, so every case sets it explicitly.
    program::gbAllowMultipleLogins = c.allowMultipleLogins;
    clsUser user;
    EXPECT_EQ(user.LogIn(c.loginName, c.password, c.application), c.expected);
    EXPECT_EQ(StoredMarks(c.row.name), (Marks{c.lm, c.nv, c.sar}));
    // A refused login must leave the object as it was: key -1, empty name, and no login time
    // stamped for any application.
    if (c.expected != objects::kLoggedIn) {
        EXPECT_EQ(user.UserID(), -1) << "a refused login fills nothing";
        EXPECT_EQ(user.Name(), "");
        EXPECT_FALSE(LastLoginStored("LastLMLogin") || LastLoginStored("LastNVLogin") || LastLoginStored("LastSARLogin"));
    }
}

// A default row with only the login marks chosen; the SAR mark is false unless given.
UserRow Marked(bool lm, bool nv, bool sar = false) { return {.loggedInLM = lm, .loggedInNV = nv, .loggedInSAR = sar}; }

// Application 0 tests and sets the LM mark, 1 the NV mark and 2 the SAR mark; a mark refuses only
// a login to its own application, and in the cases an application-2 login is not refused by any
// mark. Login names match in any letter case, but "secret1" is refused.
INSTANTIATE_TEST_SUITE_P(
    Logins, LogInCases,
    ::testing::Values(
        LoginCase{"no_such_login_name", {}, false, "nobody", "SECRET1", 0, 1, false, false, false},
        LoginCase{"right_password_marks_lm", {}, false, "jsmith", "SECRET1", 0, 0, true, false, false},
        LoginCase{"login_name_in_other_case", {}, false, "JSMITH", "SECRET1", 0, 0, true, false, false},
        LoginCase{"wrong_password", {}, false, "jsmith", "SECRET2", 0, 3, false, false, false},
        LoginCase{"lower_case_password_is_wrong", {}, false, "jsmith", "secret1", 0, 3, false, false, false},
        LoginCase{"null_password_never_matches", {.password = std::nullopt}, false, "jsmith", "", 0, 3, false, false, false},
        LoginCase{"lm_marked_wrong_password_is_already_logged_in", Marked(true, false), false, "jsmith", "BAD", 0, 2, true, false, false},
        LoginCase{"lm_marked_right_password", Marked(true, false), false, "jsmith", "SECRET1", 0, 2, true, false, false},
        LoginCase{"lm_marked_multiple_allowed", Marked(true, false), true, "jsmith", "SECRET1", 0, 0, true, false, false},
        LoginCase{"lm_marked_multiple_allowed_wrong_password", Marked(true, false), true, "jsmith", "BAD", 0, 3, true, false, false},
        LoginCase{"nv_marked_nv_login", Marked(false, true), false, "jsmith", "SECRET1", 1, 2, false, true, false},
        LoginCase{"nv_marked_lm_login", Marked(false, true), false, "jsmith", "SECRET1", 0, 0, true, true, false},
        LoginCase{"lm_marked_nv_login_marks_nv", Marked(true, false), false, "jsmith", "SECRET1", 1, 0, true, true, false},
        LoginCase{"service_login_is_never_refused_as_logged_in", Marked(true, true, true), false, "jsmith", "SECRET1", 2, 0, true, true, true},
        LoginCase{"service_login_wrong_password", Marked(true, true, true), false, "jsmith", "BAD", 2, 3, true, true, true},
        LoginCase{"service_login_marks_sar", {}, false, "jsmith", "SECRET1", 2, 0, false, false, true},
        LoginCase{"login_name_with_a_quote", {.loginName = "o'brien"}, false, "o'brien", "SECRET1", 0, 0, true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// After a login the fields come from the row, except the login name, which keeps the letter case
// as typed; the certifications are not loaded even though one row exists.
TEST_F(UserTest, a_login_fills_the_user_from_the_row_and_stamps_the_login_time)
{
    const std::int32_t id = AddUserRow({});
    AddCertificationRow(id, "Acme", "X1");
    clsUser user;
    ASSERT_EQ(user.LogIn("JSmith", "SECRET1", objects::kApplicationLM), objects::kLoggedIn);
    EXPECT_EQ(user.UserID(), id);
    EXPECT_EQ(user.Name(), "John Smith");
    EXPECT_EQ(user.LoginName(), "JSmith") << "the name as typed";
    EXPECT_EQ(user.Permissions(PermissionSet::LM), 16);
    EXPECT_EQ(user.Permissions(PermissionSet::NV), 32);
    EXPECT_EQ(user.Permissions(PermissionSet::SAR), 1);
    EXPECT_TRUE(user.Technician());
    EXPECT_EQ(user.price().ToString(), "45.5");
    EXPECT_EQ(user.Cost().ToString(), "20.25");
    EXPECT_EQ(user.Language(), 2);
    EXPECT_EQ(user.CertList().ItemCount(), 0) << "a login does not load the certifications";
    // ChangePassword accepting the old password shows the login kept the password it was given.
    EXPECT_TRUE(user.ChangePassword("SECRET1", "NEXT")) << "the password given to the login is held";
    // The stamp is compared with the fixture's clock, so the login time is read from that clock.
    EXPECT_EQ(StoredValue("SELECT LastLMLogin FROM Users WHERE UserID = ?", "LastLMLogin", {id}).ToDate(), clock.Now());
}

// A few locked writes are retried and the login succeeds; a lasting lock shows a box starting
// "Error 3186", returns kNoSuchLoginName and marks nothing.
TEST_F(UserTest, a_login_waits_out_a_brief_lock_and_reports_a_lasting_one_without_logging_in)
{
    AddUserRow({});
    struct Case {
        int lockedWrites;
        std::int16_t expected;
        bool marked;
    };
    for (const Case c : {Case{5, objects::kLoggedIn, true}, Case{1000, objects::kNoSuchLoginName, false}}) {
        SCOPED_TRACE(c.lockedWrites);
        // Clears the LM mark the previous case's login left, since that object never logs out.
        program::gDB.Execute("UPDATE Users SET LoggedInLM = 0");
        dao::testing::FailNextWritesWithLock(c.lockedWrites);
        // Only the lasting lock shows a box, so only that case expects one.
        if (!c.marked) script.Expect({"Error 3186", ui::MsgResult::Ok, ui::PromptMatch::Prefix, ""});
        clsUser user;
        EXPECT_EQ(user.LogIn("jsmith", "SECRET1", objects::kApplicationLM), c.expected);
        // Turned off again so the checks below are not failed by the lock.
        dao::testing::FailNextWritesWithLock(0);
        EXPECT_EQ(StoredMarks().lm, c.marked);
        EXPECT_EQ(user.UserID() != -1, c.marked) << "only a login fills the user";
    }
}

// --- logging out ---

struct LogOutCase {
    const char* name;
    UserRow row;
    std::int16_t application;  // of the successful login
    // A value of -1 means no second login is tried.
    std::int16_t laterRefused; // a refused login afterwards (-1: none)
    bool lm, nv, sar;          // the marks after LogOut
};

class LogOutCases : public UserTest, public ::testing::WithParamInterface<LogOutCase> {};

TEST_P(LogOutCases, clears_only_the_mark_its_login_set)
{
    const LogOutCase& c = GetParam();
    AddUserRow(c.row);
    clsUser user;
    ASSERT_EQ(user.LogIn("jsmith", "SECRET1", c.application), objects::kLoggedIn);
    if (c.laterRefused >= 0) {
        // The refused second login on the same object must not change which mark the later LogOut
        // clears.
        EXPECT_NE(user.LogIn("jsmith", "WRONG", c.laterRefused), objects::kLoggedIn);
    }
    user.LogOut();
    EXPECT_EQ(StoredMarks(), (Marks{c.lm, c.nv, c.sar}));
    // The second LogOut must leave every mark as the first one did.
    user.LogOut();  // a second LogOut has nothing left to clear
    EXPECT_EQ(StoredMarks(), (Marks{c.lm, c.nv, c.sar}));
}

// In each case LogOut clears only the mark of its own successful login and keeps the marks the row
// had before, e.g. the NV login leaves the LM mark set by another program.
INSTANTIATE_TEST_SUITE_P(
    Logouts, LogOutCases,
    ::testing::Values(LogOutCase{"lm", Marked(false, true), 0, -1, false, true, false},
                      LogOutCase{"nv_leaves_lm_of_another_program", Marked(true, false), 1, -1, true, false, false},
                      LogOutCase{"service", Marked(true, true), 2, -1, true, true, false},
                      LogOutCase{"lm_after_a_refused_nv_login", Marked(false, true), 0, 1, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// An object that only loaded the row clears the LM mark on LogOut, leaving NV; after a live
// session sets LM again, that object's Save keeps the session's mark.
TEST_F(UserTest, log_out_of_an_object_that_never_logged_in_clears_the_lm_mark_a_crash_left)
{
    AddUserRow(Marked(true, true));
    clsUser admin;
    admin.LoginName("jsmith");
    ASSERT_TRUE(admin.Load());
    admin.LogOut();
    EXPECT_EQ(StoredMarks(), (Marks{false, true, false})) << "the LM mark only";

    clsUser session;
    ASSERT_EQ(session.LogIn("jsmith", "SECRET1", objects::kApplicationLM), objects::kLoggedIn);
    admin.SetName("John Q. Smith");
    ASSERT_TRUE(admin.Save());
    EXPECT_EQ(StoredMarks("John Q. Smith"), (Marks{true, true, false})) << "the session's live mark stays";
}

// An object filled by hand without Load saves all three marks as cleared, overwriting the LM mark
// the row held.
TEST_F(UserTest, a_save_of_an_object_that_never_read_its_row_writes_its_clear_mark)
{
    const std::int32_t id = AddUserRow(Marked(true, false));
    clsUser user;
    user.UserID(id);
    user.Name("John Smith");
    user.LoginName("jsmith");
    ASSERT_TRUE(user.Save());
    EXPECT_EQ(StoredMarks(), (Marks{false, false, false}));
}

// Each login keeps its own mark through Save, and the LM mark, false on the default row, is
// written as stored.
TEST_F(UserTest, a_save_after_an_nv_or_service_login_leaves_the_lm_mark_as_stored)
{
    struct Case {
        std::int16_t application;
        Marks marks;
    };
    for (const Case c : {Case{objects::kApplicationNV, {false, true, false}}, Case{2, {false, false, true}}}) {
        SCOPED_TRACE(c.application);
        // The row is deleted and added again so the previous case's mark does not carry over.
        program::gDB.Execute("DELETE FROM Users WHERE Name = 'John Smith'");
        AddUserRow({});
        clsUser user;
        ASSERT_EQ(user.LogIn("jsmith", "SECRET1", c.application), objects::kLoggedIn);
        user.Cost(vb::CCur(30));
        ASSERT_TRUE(user.Save());
        EXPECT_EQ(StoredMarks(), c.marks);
    }
}

// After LogOut, a Save must not write back the mark the login had set.
TEST_F(UserTest, save_after_log_out_leaves_the_user_logged_out)
{
    AddUserRow({});
    clsUser user;
    ASSERT_EQ(user.LogIn("jsmith", "SECRET1", 0), objects::kLoggedIn);
    user.LogOut();
    ASSERT_TRUE(user.Save());
    EXPECT_EQ(StoredMarks(), (Marks{false, false, false}));
}

// --- objects that read the row before another moved a login mark ---

struct StaleCase {
    const char* name;
    bool loggedInFirst;  // a session logged in before the stale object loaded the user
    bool markAfter;      // the LM mark after the stale object's save
};

class StaleUserCases : public UserTest, public ::testing::WithParamInterface<StaleCase> {};

// The stale object read the LM mark before the session changed it; its Save keeps the mark as it
// now stands, which the next login then confirms.
TEST_P(StaleUserCases, a_save_writes_no_mark_it_did_not_change)
{
    const StaleCase& c = GetParam();
    AddUserRow({});
    // With multiple logins off, a mark that stayed set refuses the final login.
    program::gbAllowMultipleLogins = false;
    clsUser session;
    if (c.loggedInFirst) {
        ASSERT_EQ(session.LogIn("jsmith", "SECRET1", objects::kApplicationLM), objects::kLoggedIn);
    }
    clsUser stale;
    stale.LoginName("jsmith");
    ASSERT_TRUE(stale.Load());
    if (c.loggedInFirst) {
        session.LogOut();
    } else {
        ASSERT_EQ(session.LogIn("jsmith", "SECRET1", objects::kApplicationLM), objects::kLoggedIn);
    }
    stale.SetName("John Q. Smith");
    ASSERT_TRUE(stale.Save());
    EXPECT_EQ(StoredMarks("John Q. Smith"), (Marks{c.markAfter, false, false}));
    clsUser next;
    EXPECT_EQ(next.LogIn("jsmith", "SECRET1", objects::kApplicationLM),
              c.markAfter ? objects::kAlreadyLoggedIn : objects::kLoggedIn);
}

INSTANTIATE_TEST_SUITE_P(Stale, StaleUserCases,
                         ::testing::Values(StaleCase{"another_logs_in_meanwhile_no_second_session", false, true},
                                           StaleCase{"another_logs_out_meanwhile_stays_logged_out", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// When another object saved the same row after both had read it, the stale Save shows the
// changed-by-another box and writes nothing.
TEST_F(UserTest, a_stale_user_whose_own_fields_another_changed_is_refused)
{
    const std::int32_t id = AddUserRow({});
    clsUser stale, other;
    // Both objects read the same row, by its key, before either saves.
    objects_test::LoadTwice(stale, other, &clsUser::UserID, id);
    other.Cost(vb::CCur(45));
    ASSERT_TRUE(other.Save());
    stale.Language(3);
    script.Expect(ui::ExpectedBox{objects_test::kChangedByAnother, ui::MsgResult::Ok, ui::PromptMatch::Exact,
                                  objects_test::kTitle});
    EXPECT_FALSE(stale.Save());
    // The other object's cost of 45 is still stored, and the stale language change never reached
    // the row.
    EXPECT_EQ(StoredValue("SELECT CostPerHour FROM Users WHERE UserID = ?", "CostPerHour", {id}).ToCurrency().ToString(), "45");
    EXPECT_EQ(StoredValue("SELECT Language FROM Users WHERE UserID = ?", "Language", {id}).ToLong(), 2);
}

// --- loading and saving ---

TEST_F(UserTest, load_finds_by_login_name_before_key_and_reads_the_certifications)
{
    const std::int32_t other = AddUserRow({.loginName = "other", .name = "Other User"});
    const std::int32_t id = AddUserRow({.loginName = "o'brien", .name = "Pat O'Brien", .password = "Pa55 word"});
    AddCertificationRow(id, "Acme", "X1");
    AddCertificationRow(id, "Bolt's", "Y2");
    clsUser user;
    // The key points at the other user, but the login name is looked up first and wins.
    user.UserID(other);
    user.LoginName("o'brien");
    ASSERT_TRUE(user.Load());
    EXPECT_EQ(user.UserID(), id);
    EXPECT_EQ(user.Name(), "Pat O'Brien");
    // The old password is given in other letter case and still accepted, which shows the stored
    // form was decoded into the object.
    EXPECT_TRUE(user.ChangePassword("PA55 WORD", "x")) << "the stored password, decoded";
    ASSERT_EQ(user.CertList().ItemCount(), 2);
    // The certification list reads both rows, including the one whose manufacturer holds a quote,
    // under the loaded user's key.
    EXPECT_EQ(user.CertList().TechID(), id);
}

// Without a row to read, Load gives false and leaves the key at -1: first with nothing set, then
// with an unknown login name, then with an empty login name and an unknown key.
TEST_F(UserTest, load_without_a_row_or_anything_to_look_for_gives_false)
{
    clsUser fresh;
    EXPECT_FALSE(fresh.Load());
    EXPECT_EQ(fresh.UserID(), -1);

    struct Case {
        const char* loginName;
        std::int32_t key;
    };
    for (const Case c : {Case{"nobody", -1}, Case{"", 999}}) {
        clsUser user;
        user.LoginName(c.loginName);
        user.UserID(c.key);
        EXPECT_FALSE(user.Load()) << c.loginName << c.key;
        EXPECT_EQ(user.UserID(), -1);
    }
}

// Columns that are Null leave the values set before Load (9 and 7), while a column with a value is
// read (20.25).
TEST_F(UserTest, load_leaves_a_field_whose_column_is_null)
{
    const std::int32_t id = AddUserRow({});
    program::gDB.Execute("UPDATE Users SET PricePerHour = NULL, Language = NULL WHERE UserID = ?", {id});
    clsUser user;
    user.price(vb::CCur(9));
    user.Language(7);
    user.UserID(id);
    ASSERT_TRUE(user.Load());
    EXPECT_EQ(user.price().ToString(), "9");
    EXPECT_EQ(user.Language(), 7);
    EXPECT_EQ(user.Cost().ToString(), "20.25");
}

TEST_F(UserTest, save_of_a_new_user_stores_it_with_its_certifications_under_its_new_key)
{
    // With the variable unset for this test's scope, a new user gets the default password the
    // later comment names.
    const support::ScopedEnv defaultPassword("LUMETRA_NEW_USER_PASSWORD", std::nullopt);
    clsUser user;
    // SetName and SetLoginName trim, so the stored name and login name carry no spaces.
    user.SetName("  Ann Lee ");
    user.SetLoginName(" alee ");
    user.Technician(true);
    user.AddTakeOrder();
    auto& first = user.CertList().AddItem();
    first.Manufacturer("Acme");
    first.Model("X1");
    user.CertList().AddItem().Manufacturer("Bolt");
    ASSERT_TRUE(user.Save());
    EXPECT_GT(user.UserID(), 1);
    EXPECT_EQ(StoredValue("SELECT * FROM Users WHERE UserID = ?", "Name", {user.UserID()}).ToString(), "Ann Lee");
    EXPECT_EQ(StoredValue("SELECT * FROM Users WHERE UserID = ?", "LoginName", {user.UserID()}).ToString(), "alee");
    // 16 is bit 4 alone, the LM bit AddTakeOrder grants.
    EXPECT_EQ(StoredValue("SELECT * FROM Users WHERE UserID = ?", "LMPermissions", {user.UserID()}).ToDouble(), 16);
    EXPECT_EQ(StoredPassword("Ann Lee"), "82798678697668") << "the new-user password ROVNELD, encoded";
    // Both certifications are stored under the user's new key, and the first gets a key of its
    // own.
    EXPECT_EQ(CountRows("SELECT * FROM TechCert WHERE TechID = ?", {user.UserID()}), 2);
    EXPECT_GT(first.TechCertID(), 0);

    clsUser again;
    again.LoginName("alee");
    ASSERT_TRUE(again.Load());
    // The upper-cased password logs in, which shows the password was stored upper-cased.
    EXPECT_EQ(again.LogIn("alee", "ROVNELD", 0), objects::kLoggedIn) << "the upper-cased password logs in";
}

TEST_F(UserTest, the_new_user_password_comes_from_the_settings)
{
    // The new-user password is read from this environment variable when it is set.
    const support::ScopedEnv fromEnvironment("LUMETRA_NEW_USER_PASSWORD", "Start1");
    clsUser user;
    user.Name("Ann Lee");
    user.LoginName("alee");
    ASSERT_TRUE(user.Save());
    EXPECT_EQ(StoredPassword("Ann Lee"), "838465828449");
    // The stored form is that of the upper-cased value, so the upper-case password is the one that
    // logs in.
    EXPECT_EQ(user.LogIn("alee", "START1", 0), objects::kLoggedIn);
}

TEST_F(UserTest, save_of_an_existing_user_edits_its_row)
{
    const std::int32_t id = AddUserRow({});
    clsUser user;
    user.UserID(id);
    ASSERT_TRUE(user.Load());
    // The old password may be given in lower case.
    ASSERT_TRUE(user.ChangePassword("secret1", "New Pw"));
    user.Cost(vb::CCur(30));
    ASSERT_TRUE(user.Save());
    EXPECT_EQ(user.UserID(), id);
    // Save edited the existing row rather than adding one.
    EXPECT_EQ(CountRows("SELECT * FROM Users"), 2) << "the default user and this one";
    EXPECT_EQ(StoredPassword("John Smith"), "786987328087");
    EXPECT_EQ(StoredValue("SELECT CostPerHour FROM Users WHERE UserID = ?", "CostPerHour", {id}).ToCurrency().ToString(), "30");
}

// The database refuses a second user with the same name; Save shows a box starting "Error 3022",
// returns false, adds no row and leaves the key at -1.
TEST_F(UserTest, a_refused_save_reports_and_keeps_the_new_users_key_unset)
{
    AddUserRow({});
    clsUser user;
    user.Name("John Smith");  // another user's name
    user.LoginName("john2");
    script.Expect({"Error 3022", ui::MsgResult::Ok, ui::PromptMatch::Prefix, ""});
    EXPECT_FALSE(user.Save());
    EXPECT_EQ(user.UserID(), -1);
    EXPECT_EQ(CountRows("SELECT * FROM Users"), 2);
}

// --- names and passwords ---

struct StoredFormCase {
    const char* name;
    // Written by plain SQL, so forms clsUser would never write can be tried.
    std::string stored;    // Users.Password as another program or a damaged row left it (the column
                           // itself refuses an empty text and more than 20 characters)
    std::string password;  // given to LogIn
    std::int16_t expected;
};

class StoredFormCases : public UserTest, public ::testing::WithParamInterface<StoredFormCase> {};

// Only a stored form that decodes to the given password logs in; letters, an odd digit count or a
// form decoding to control characters is refused for any password, including the empty one.
TEST_P(StoredFormCases, only_the_password_a_form_carries_logs_in)
{
    const StoredFormCase& c = GetParam();
    const std::int32_t id = AddUserRow({});
    program::gDB.Execute("UPDATE Users SET Password = ? WHERE UserID = ?", {c.stored, id});
    clsUser user;
    EXPECT_EQ(user.LogIn("jsmith", c.password, objects::kApplicationLM), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Passwords, StoredFormCases,
    ::testing::Values(
        StoredFormCase{"a_form_logs_in_its_password", "656667", "ABC", objects::kLoggedIn},
        StoredFormCase{"letters_no_password", "X1", "", objects::kWrongPassword},
        StoredFormCase{"letters_not_as_typed", "X1", "X1", objects::kWrongPassword},
        StoredFormCase{"odd_digit_count_no_password", "656", "", objects::kWrongPassword},
        StoredFormCase{"odd_digit_count_not_its_first_letter", "656", "A", objects::kWrongPassword},
        StoredFormCase{"tab_password_as_encoded_no_password", "65966", "", objects::kWrongPassword},
        StoredFormCase{"tab_password_as_encoded_not_its_own", "65966", "A\tB", objects::kWrongPassword},
        StoredFormCase{"control_code_no_password", "0765", "", objects::kWrongPassword},
        StoredFormCase{"control_character_inside_no_password", "65\t66", "", objects::kWrongPassword},
        StoredFormCase{"20_digits_its_password", "65666768697071727374", "ABCDEFGHIJ", objects::kLoggedIn},
        StoredFormCase{"20_digits_no_password", "65666768697071727374", "", objects::kWrongPassword}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UserTest, change_password_refuses_a_password_the_stored_form_cannot_carry)
{
    const std::int32_t id = AddUserRow({});
    const std::string stored = StoredPassword("John Smith");
    clsUser user;
    user.UserID(id);
    ASSERT_TRUE(user.Load());
    // The length 3 keeps the embedded NUL that a plain literal would end at.
    const std::string refused[] = {"", "A\tB", std::string("A\0B", 3), "\x01", "\xE4\xB8\xAD" /* not in code page 1252 */,
                                   "\xFF" /* not UTF-8 */};
    // Each refusal shows its own box, so one is registered before each call.
    for (const std::string& password : refused) {
        script.Expect({"The new password cannot be stored.", ui::MsgResult::Ok, ui::PromptMatch::Prefix, objects_test::kTitle});
        EXPECT_FALSE(user.ChangePassword("SECRET1", password)) << password.size();
    }
    ASSERT_TRUE(user.Save());
    // After all six refusals, Save still stores the original form.
    EXPECT_EQ(StoredPassword("John Smith"), stored) << "the refused passwords changed nothing";
    // The old password is accepted in lower case, and the accented letters are ones the stored
    // form can carry.
    ASSERT_TRUE(user.ChangePassword("secret1", "\xC3\xA9t\xC3\xA9")) << "letters of the code page are carried";
    ASSERT_TRUE(user.Save());
    clsUser again;
    // A fresh object logs in with the upper-case form of the new password, so the stored password
    // was upper-cased.
    EXPECT_EQ(again.LogIn("jsmith", "\xC3\x89T\xC3\x89", objects::kApplicationLM), objects::kLoggedIn);
}

// A fresh object holds the default new-user password, and old passwords match in any letter case.
TEST_F(UserTest, change_password_needs_the_old_one_in_any_letter_case)
{
    const support::ScopedEnv defaultPassword("LUMETRA_NEW_USER_PASSWORD", std::nullopt);
    clsUser user;
    EXPECT_FALSE(user.ChangePassword("wrong", "next"));
    // The first refused change kept the old password, so the default still works here.
    EXPECT_TRUE(user.ChangePassword("rovneld", "next")) << "a refused change keeps the old password";
    // The default no longer works once it has been changed to "next".
    EXPECT_FALSE(user.ChangePassword("rovneld", "again"));
    EXPECT_TRUE(user.ChangePassword("Next", "again"));
}

// SetName and SetLoginName trim the value, while the Name and LoginName setters store it exactly
// as given.
TEST_F(UserTest, set_name_trims_while_the_properties_keep_what_they_are_given)
{
    clsUser user;
    user.SetName("  Ann  ");
    user.SetLoginName(" ann ");
    EXPECT_EQ(user.GetName(), "Ann");
    EXPECT_EQ(user.LoginName(), "ann");
    user.Name("  Ann  ");
    user.LoginName(" ann ");
    EXPECT_EQ(user.Name(), "  Ann  ");
    EXPECT_EQ(user.LoginName(), " ann ");
}

}  // namespace

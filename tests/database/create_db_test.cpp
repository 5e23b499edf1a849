// The creation of a new database as a whole: the settings file beside it, an existing database,
// a creation that fails half-way, and two processes creating at once.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>

#include "database/connection.h"
#include "database/create_db.h"
#include "platform/vb/error.h"
#include "support/child_process.h"
#include "support/database_fixture.h"
#include "support/error_of.h"
#include "support/scoped_env.h"

namespace {

using program::gbDBOpen;
using program::gDB;

std::set<std::string> FilesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

std::string StoredPasswordOfDefaultUser() {
    database::OpenMainDB();
    const dao::Recordset rs = gDB.OpenRecordset("SELECT * FROM Users", dao::RecordsetType::Snapshot);
    return rs.Value("Password").ToString();
}

void MakeReadOnly(const std::string& path) {
    std::filesystem::create_directory(path);
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
}

using CreateMainDBTest = support::DatabaseTest;

TEST_F(CreateMainDBTest, writes_lumetra_ini_of_39_lines_with_the_folder_and_two_defaults) {
    database::CreateMainDB();

    std::string expected = folder.Path().substr(0, folder.Path().size() - 1) + "\r\n";  // line 1
    for (int line = 2; line <= 39; ++line) {
        expected += line == 17 ? "-1" : line == 28 ? "78" : "";
        expected += "\r\n";
    }
    EXPECT_EQ(folder.ReadFile("lumetra.ini"), expected);
    EXPECT_EQ(FilesIn(folder.Path()), (std::set<std::string>{"Lumetra.mdb", "lumetra.ini"}));
}

TEST_F(CreateMainDBTest, stores_the_default_user_password_from_the_setting_in_its_stored_form) {
    const support::ScopedEnv setting("LUMETRA_DEFAULT_USER_PASSWORD", "Secret");
    database::CreateMainDB();
    EXPECT_EQ(StoredPasswordOfDefaultUser(), "836967826984");
}

TEST_F(CreateMainDBTest, on_an_existing_database_raises_3204_and_changes_nothing) {
    database::CreateMainDB();
    std::filesystem::remove(folder.File("lumetra.ini"));
    const auto before = folder.ReadFile("Lumetra.mdb");

    EXPECT_EQ(support::ErrorOf(database::CreateMainDB), vb::kErrDatabaseExists);
    EXPECT_EQ(gbDBOpen, 0);
    EXPECT_EQ(folder.ReadFile("Lumetra.mdb"), before);
    EXPECT_EQ(FilesIn(folder.Path()), std::set<std::string>{"Lumetra.mdb"});
}

// A creation that fails half-way leaves no database, no settings file and no temporary file;
// its error reaches the caller, the connection is closed, and a later creation starts afresh.
struct Failure {
    const char* name;
    int failingPosition;             // the creator before which the test raises an error; 0: none
    const char* defaultUserPassword; // setting in force; a long one makes the Users row too long
    int expectedError;
};

class FailedCreationTest : public support::DatabaseTest, public ::testing::WithParamInterface<Failure> {};

TEST_P(FailedCreationTest, leaves_nothing_behind) {
    const Failure& failure = GetParam();
    {
        const support::ScopedEnv setting("LUMETRA_DEFAULT_USER_PASSWORD", failure.defaultUserPassword);
        const database::testing::ScopedBeforeCreator inject([&](const database::TableSpec& spec) {
            if (spec.position == failure.failingPosition) vb::Raise(vb::kErrRecordLocked);
        });
        EXPECT_EQ(support::ErrorOf(database::CreateMainDB), failure.expectedError);
        EXPECT_EQ(gbDBOpen, 0);
        EXPECT_TRUE(FilesIn(folder.Path()).empty());
    }
    database::CreateMainDB();
    EXPECT_EQ(FilesIn(folder.Path()), (std::set<std::string>{"Lumetra.mdb", "lumetra.ini"}));
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailedCreationTest,
    ::testing::Values(Failure{"first_creator", 1, "QUELMIX", vb::kErrRecordLocked},
                      Failure{"a_creator_half_way", 33, "QUELMIX", vb::kErrRecordLocked},
                      Failure{"the_default_user_row_refused", 0, "PASSWORD-TOO-LONG", vb::kErrFieldTooSmall}),
    [](const auto& info) { return std::string(info.param.name); });

// A folder where no file can be made: the message names the folder, not the temporary file that
// the creation would have built the database under.
struct UnwritableFolder {
    const char* name;
    void (*prepare)(const std::string& folder);  // makes `folder` (ending in "/") unwritable
};

class UnwritableFolderTest : public support::DatabaseTest, public ::testing::WithParamInterface<UnwritableFolder> {
protected:
    ~UnwritableFolderTest() override {
        std::error_code ignored;  // the temporary folder is removed whole afterwards
        std::filesystem::permissions(Target(), std::filesystem::perms::owner_all, ignored);
    }
    std::string Target() const { return folder.File("target"); }
};

TEST_P(UnwritableFolderTest, says_the_database_could_not_be_created_in_that_folder) {
    GetParam().prepare(Target());
    if (GetParam().prepare == MakeReadOnly && ::access(Target().c_str(), W_OK) == 0)
        GTEST_SKIP() << "this user writes into read-only folders";
    program::gsAppPath = Target() + "/";

    std::optional<vb::Error> error;
    try {
        database::CreateMainDB();
    } catch (const vb::Error& raised) {
        error = raised;
    }
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Number(), vb::kErrPathFileAccess);
    EXPECT_EQ(error->Description(), "The database Lumetra.mdb could not be created in the folder " + Target() + ".");
    EXPECT_EQ(gbDBOpen, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, UnwritableFolderTest,
    ::testing::Values(UnwritableFolder{"missing", [](const std::string&) {}},
                      UnwritableFolder{"a_file", [](const std::string& path) { std::ofstream(path) << "x"; }},
                      UnwritableFolder{"read_only", MakeReadOnly}),
    [](const auto& info) { return std::string(info.param.name); });

// Both processes find no database, build one each, and end with one complete database between
// them: the first to finish puts its file in place, the other drops its own and uses that one.
TEST_F(CreateMainDBTest, two_processes_creating_at_once_both_succeed_with_one_database) {
    const std::size_t creators = database::AllTableSpecs().size();
    auto createWhenBothBuild = [&](support::ChildProcess& self) {
        std::size_t created = 0;
        const database::testing::ScopedBeforeCreator meet([&](const database::TableSpec&) {
            if (created++ != 0) return;
            self.SignalReady();
            self.WaitForRelease();
        });
        try { database::CreateMainDB(); } catch (const std::exception& e) { fprintf(stderr, "child: %s\n", e.what()); throw; }
        return created == creators && script.Shown().empty() ? 0 : 3;
    };
    support::ChildProcess first(createWhenBothBuild);
    support::ChildProcess second(createWhenBothBuild);
    first.WaitUntilReady();
    second.WaitUntilReady();
    first.Release();
    second.Release();
    EXPECT_EQ(first.Wait(), 0);
    EXPECT_EQ(second.Wait(), 0);

    EXPECT_EQ(FilesIn(folder.Path()), (std::set<std::string>{"Lumetra.mdb", "lumetra.ini"}));
    database::OpenMainDB();
    EXPECT_EQ(gDB.TableNames().size(), creators);
}

}  // namespace

// The reference database: opened once on first use, closed and opened again, and a failed open
// that ends the program without showing the password.
#include <gtest/gtest.h>

#include <string>

#include "database/connection.h"
#include "platform/dao/dao.h"
#include "platform/ui/ui_service.h"
#include "platform/vb/test_clock.h"
#include "shared/quorvel_db.h"
#include "support/database_fixture.h"
#include "support/scoped_env.h"

namespace {

constexpr const char* kPassword = "p7w2r9m4k1";

// Each test gets a fresh program folder from the base fixture, with the password variable and the
// manual clock set up for the test's life and undone when the fixture goes.
class ReferenceDatabase : public support::DatabaseTest {
protected:
    // Creates Quorvel.mdb protected by `password`.
    void CreateReferenceDB(const std::string& password) const
    {
        // The file is made in the test's folder, which the base fixture sets as the program's
        // folder.
        dao::Database db = dao::Workspace().CreateDatabase(folder.File("Quorvel.mdb"),
                                                           ";LANGID=0x0409;CP=1252;COUNTRY=0");
        // The password is set and the file closed before the object under test opens it.
        db.SetPassword(password);
        db.Close();
    }

    // Set for every test of the fixture, including the failure cases, whose files carry another
    // password or do not exist at all.
    support::ScopedEnv password{"LUMETRA_REFERENCE_DB_PASSWORD", kPassword};
    vb::ManualClock clock;
    // Installs the manual clock for the test's life, so the failure test can count pauses and see
    // that no retry waited.
    vb::ScopedClock installed{clock};
};

// CloseDB succeeds before any open. Database() opens on its first call and gives the same
// connection until CloseDB. A later call opens it again, and the object's end closes the
// connection that `first` still refers to.
TEST_F(ReferenceDatabase, opens_once_and_again_after_close)
{
    CreateReferenceDB(kPassword);
    dao::Database first;
    {
        shared::clsQuorvelDB quorvel;
        EXPECT_TRUE(quorvel.CloseDB()) << "closing what never opened";
        first = quorvel.Database();
        EXPECT_EQ(quorvel.Database(), first) << "the same connection";

        EXPECT_TRUE(quorvel.CloseDB());
        EXPECT_FALSE(first.IsOpen());
        first = quorvel.Database();
        EXPECT_TRUE(first.IsOpen()) << "opened again";
    }
    EXPECT_FALSE(first.IsOpen()) << "the object's end closes it";
}

struct FailedOpen {
    const char* what;
    const char* filePassword;  // nullptr: no Quorvel.mdb
    int error;
};
// Names each case in gtest's output by its `what` text rather than by the struct's bytes.
void PrintTo(const FailedOpen& c, std::ostream* os) { *os << c.what; }

class ReferenceDatabaseFailure : public ReferenceDatabase, public ::testing::WithParamInterface<FailedOpen> {};

TEST_P(ReferenceDatabaseFailure, ends_the_program_at_once_without_showing_the_password)
{
    // The missing-file case creates nothing, so the open finds no file.
    if (GetParam().filePassword) CreateReferenceDB(GetParam().filePassword);
    // Each case expects exactly one box whose text starts with "Error <number>:", the number being
    // the case's `error`.
    const std::string prefix = "Error " + std::to_string(GetParam().error) + ":";
    script.Expect({prefix, ui::MsgResult::Ok, ui::PromptMatch::Prefix});
    shared::clsQuorvelDB quorvel;
    // OpenDB ends the program by throwing ui::ProgramEnded after the scripted box has been
    // answered with Ok.
    EXPECT_THROW(quorvel.OpenDB(), ui::ProgramEnded);
    EXPECT_EQ(clock.Pauses(), 0) << "no retry: waiting cannot mend it";

    ASSERT_EQ(script.Shown().size(), 1u);
    const std::string& message = script.Shown()[0].prompt;
    EXPECT_TRUE(message.ends_with(" opening Quor-Vel database")) << message;
    // Neither the password nor a connection-string key for it may appear in the message.
    EXPECT_EQ(message.find(kPassword), std::string::npos);
    EXPECT_EQ(message.find("pwd"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Opens, ReferenceDatabaseFailure,
                         ::testing::Values(FailedOpen{"wrong password", "other-pass", vb::kErrNotValidPassword},
                                           FailedOpen{"missing file", nullptr, vb::kErrDatabaseFileNotFound}));

}  // namespace

// The one connection to Lumetra.mdb: its flag, the creation of a missing file, and the open
// that waits up to a minute for a database another program holds, but reports at once what
// waiting cannot mend (a damaged, empty or foreign file).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "database/connection.h"
#include "database/create_db.h"
#include "platform/ui/ui_service.h"
#include "platform/vb/error.h"
#include "platform/vb/test_clock.h"
#include "support/database_fixture.h"
#include "support/error_of.h"

namespace {

using program::gbDBOpen;
using program::gDB;

// A steady clock of one second per read that runs `event` at the given read.
class ClockWithEvent final : public vb::Clock {
public:
    // `eventRead` is matched against the inner clock's read count, and `event` runs once that
    // count is reached.
    ClockWithEvent(int eventRead, std::function<void()> event) : m_eventRead(eventRead), m_event(std::move(event)) {}
    vb::Date Now() const override { return m_clock.Now(); }
    double SteadySeconds() const override {
        const double seconds = m_clock.SteadySeconds();
        // The time is taken before the count is compared, so the event runs inside the matching
        // read and does not change the value that read returns.
        if (m_clock.SteadyReads() == m_eventRead) m_event();
        return seconds;
    }
    void Pause(double seconds) const override { m_clock.Pause(seconds); }

private:
    // Keeps the time and counts the reads and pauses that the tests check through SteadyReads and
    // Pauses.
    vb::ManualClock m_clock;
    int m_eventRead;
    std::function<void()> m_event;
};

class ConnectionTest : public support::DatabaseTest {
protected:
    // A database that another connection holds exclusively, as another program may for a moment.
    dao::Database HoldDatabase() {
        // Opening first makes OpenMainDB create the missing file, and closing it leaves the file
        // free to be opened exclusively.
        database::OpenMainDB();
        database::CloseMainDB();
        // The hold lasts as long as the returned Database stays open, so a test keeps it alive or
        // closes it on purpose.
        return dao::Workspace().OpenDatabase(database::MainDBPath(), /*exclusive=*/true);
    }
};

TEST_F(ConnectionTest, open_with_the_flag_set_does_nothing) {
    // -1 is the flag's open value and 0 its closed value, as the later tests show; with the flag
    // already set, OpenMainDB returns without creating or opening anything.
    gbDBOpen = -1;
    database::OpenMainDB();
    EXPECT_FALSE(std::filesystem::exists(database::MainDBPath()));
    EXPECT_FALSE(gDB.IsOpen());
}

TEST_F(ConnectionTest, open_of_a_missing_database_creates_it_and_opens_it) {
    database::OpenMainDB();
    EXPECT_EQ(gbDBOpen, -1);
    EXPECT_TRUE(gDB.IsOpen());
    // A created database holds one table per entry of AllTableSpecs, and lumetra.ini is written
    // beside it.
    EXPECT_EQ(gDB.TableNames().size(), database::AllTableSpecs().size());
    EXPECT_TRUE(std::filesystem::exists(folder.File("lumetra.ini")));
}

TEST_F(ConnectionTest, close_twice_closes_once_and_a_closed_connection_raises_3420) {
    database::OpenMainDB();
    database::CloseMainDB();
    // The second close must do nothing; afterwards any use of gDB raises kErrObjectClosed.
    database::CloseMainDB();
    EXPECT_EQ(gbDBOpen, 0);
    EXPECT_EQ(support::ErrorOf([] { gDB.TableNames(); }), vb::kErrObjectClosed);
}

TEST_F(ConnectionTest, open_of_a_held_database_waits_until_it_is_free_and_shows_nothing) {
    dao::Database holder = HoldDatabase();
    // At the 30th steady read the holder closes, well inside the minute of retries, so a later try
    // succeeds and no box is shown.
    const ClockWithEvent clock(30, [&] { holder.Close(); });
    const vb::ScopedClock installed(clock);
    database::OpenMainDB();

    EXPECT_EQ(gbDBOpen, -1);
    EXPECT_TRUE(gDB.IsOpen());
    EXPECT_TRUE(script.Shown().empty());
}

TEST_F(ConnectionTest, open_of_a_database_held_for_60_seconds_shows_the_error_once_and_ends_the_program) {
    const dao::Database holder = HoldDatabase();
    // The wall time crosses midnight during the wait, so a limit measured on the date would go
    // wrong; the minute is checked below on steady reads plus pauses.
    const vb::ManualClock clock(vb::Date::FromParts(2024, 3, 7, 23, 59, 30));  // midnight comes in between
    const vb::ScopedClock installed(clock);
    script.Expect({.prompt = "Error 3186:", .match = ui::PromptMatch::Prefix, .title = "", .style = ui::MsgStyle::Ok});

    // After the one box, OpenMainDB ends the program by throwing ProgramEnded and leaves the flag
    // at 0.
    EXPECT_THROW(database::OpenMainDB(), ui::ProgramEnded);

    EXPECT_EQ(gbDBOpen, 0);
    EXPECT_GE(clock.SteadyReads() + clock.Pauses(), 60) << "a minute of retries";
    EXPECT_GT(clock.Pauses(), 0) << "a pause between tries";
}

// What cannot pass by waiting is shown at once, after one attempt.
struct UnusableFile {
    const char* what;
    std::string bytes;  // the file Lumetra.mdb
};
// Lets gtest print the case by its name instead of the file's bytes.
void PrintTo(const UnusableFile& c, std::ostream* os) { *os << c.what; }

class UnusableDatabase : public ConnectionTest, public ::testing::WithParamInterface<UnusableFile> {};

TEST_P(UnusableDatabase, is_reported_at_once_and_ends_the_program) {
    folder.WriteFile("Lumetra.mdb", GetParam().bytes);
    // A ManualClock is installed so that any retry would show up as a pause.
    const vb::ManualClock clock;
    const vb::ScopedClock installed(clock);
    script.Expect({.prompt = "Error 3343:", .match = ui::PromptMatch::Prefix, .title = "", .style = ui::MsgStyle::Ok});

    // Stays false only if OpenMainDB threw before returning.
    bool returned = false;
    EXPECT_THROW(
        {
            database::OpenMainDB();
            returned = true;
        },
        ui::ProgramEnded);

    EXPECT_FALSE(returned);
    EXPECT_EQ(gbDBOpen, 0);
    EXPECT_EQ(clock.Pauses(), 0) << "no retry";
    ASSERT_EQ(script.Shown().size(), 1u);
    // The prompt names the path that failed to open, after the word "opening".
    EXPECT_TRUE(script.Shown().front().prompt.ends_with(" opening " + database::MainDBPath()))
        << script.Shown().front().prompt;
}

INSTANTIATE_TEST_SUITE_P(Files, UnusableDatabase,
                         ::testing::Values(UnusableFile{"damaged", std::string(4096, 'x')},
                                           UnusableFile{"empty", ""}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(ConnectionTest, another_programs_sqlite_file_is_reported_at_once) {
    // Skips when no sqlite3 command is found on the PATH.
    if (std::system("command -v sqlite3 > /dev/null 2>&1") != 0) GTEST_SKIP() << "no sqlite3 tool";
    // The path is single-quoted for the shell; the command leaves a SQLite file with one table at
    // the database path.
    ASSERT_EQ(std::system(("sqlite3 '" + database::MainDBPath() + "' 'CREATE TABLE t (x)'").c_str()), 0);
    const vb::ManualClock clock;
    const vb::ScopedClock installed(clock);
    script.Expect({.prompt = "Error 3343:", .match = ui::PromptMatch::Prefix, .title = "", .style = ui::MsgStyle::Ok});

    EXPECT_THROW(database::OpenMainDB(), ui::ProgramEnded);
    EXPECT_EQ(clock.Pauses(), 0) << "no retry";
}

}  // namespace

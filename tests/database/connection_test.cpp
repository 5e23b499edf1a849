// The one connection to Lumetra.mdb: its flag, the creation of a missing file, and the open
// that is retried for a minute before the program ends.
#include <gtest/gtest.h>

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
    ClockWithEvent(int eventRead, std::function<void()> event) : m_eventRead(eventRead), m_event(std::move(event)) {}
    vb::Date Now() const override { return m_clock.Now(); }
    double SteadySeconds() const override {
        const double seconds = m_clock.SteadySeconds();
        if (m_clock.SteadyReads() == m_eventRead) m_event();
        return seconds;
    }

private:
    vb::ManualClock m_clock;
    int m_eventRead;
    std::function<void()> m_event;
};

class ConnectionTest : public support::DatabaseTest {
protected:
    // A file of the database's name that the engine cannot open.
    void PutDamagedDatabase() { folder.WriteFile("Lumetra.mdb", std::string(4096, 'x')); }
};

TEST_F(ConnectionTest, open_with_the_flag_set_does_nothing) {
    gbDBOpen = -1;
    database::OpenMainDB();
    EXPECT_FALSE(std::filesystem::exists(database::MainDBPath()));
    EXPECT_FALSE(gDB.IsOpen());
}

TEST_F(ConnectionTest, open_of_a_missing_database_creates_it_and_opens_it) {
    database::OpenMainDB();
    EXPECT_EQ(gbDBOpen, -1);
    EXPECT_TRUE(gDB.IsOpen());
    EXPECT_EQ(gDB.TableNames().size(), database::AllTableSpecs().size());
    EXPECT_TRUE(std::filesystem::exists(folder.File("lumetra.ini")));
}

TEST_F(ConnectionTest, close_twice_closes_once_and_a_closed_connection_raises_3420) {
    database::OpenMainDB();
    database::CloseMainDB();
    database::CloseMainDB();
    EXPECT_EQ(gbDBOpen, 0);
    EXPECT_EQ(support::ErrorOf([] { gDB.TableNames(); }), vb::kErrObjectClosed);
}

TEST_F(ConnectionTest, open_that_fails_for_a_while_then_succeeds_shows_nothing) {
    database::OpenMainDB();  // a good database to put back later
    database::CloseMainDB();
    std::filesystem::rename(database::MainDBPath(), folder.File("good.mdb"));
    PutDamagedDatabase();

    const ClockWithEvent clock(30, [&] { std::filesystem::rename(folder.File("good.mdb"), database::MainDBPath()); });
    const vb::ScopedClock installed(clock);
    database::OpenMainDB();

    EXPECT_EQ(gbDBOpen, -1);
    EXPECT_TRUE(gDB.IsOpen());
    EXPECT_TRUE(script.Shown().empty());
}

TEST_F(ConnectionTest, open_that_fails_for_60_seconds_shows_the_error_once_and_ends_the_program) {
    PutDamagedDatabase();
    const vb::ManualClock clock(vb::Date::FromParts(2024, 3, 7, 23, 59, 30));  // midnight comes in between
    const vb::ScopedClock installed(clock);
    script.Expect({.prompt = "Error ", .match = ui::PromptMatch::Prefix, .title = "", .style = ui::MsgStyle::Ok});

    bool returned = false;
    EXPECT_THROW(
        {
            database::OpenMainDB();
            returned = true;
        },
        ui::ProgramEnded);

    EXPECT_FALSE(returned);
    EXPECT_EQ(gbDBOpen, 0);
    EXPECT_GE(clock.SteadyReads(), 61) << "a minute of retries";
    ASSERT_EQ(script.Shown().size(), 1u);
    const std::string& prompt = script.Shown().front().prompt;
    EXPECT_TRUE(prompt.starts_with("Error 3343:")) << prompt;
    EXPECT_TRUE(prompt.ends_with(" opening " + database::MainDBPath())) << prompt;
}

}  // namespace

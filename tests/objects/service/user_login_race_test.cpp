// Two programs logging the same user in at the same moment, multiple logins not allowed: the
// login mark is tested and set in one step, so in every round exactly one of them logs in and
// the other finds the user logged in.
#include <sched.h>
#include <sys/mman.h>

#include <gtest/gtest.h>

#include <atomic>
#include <new>

#include "database/connection.h"
#include "objects/service/clsUser.h"
#include "objects/support/objects_fixture.h"
#include "platform/ui/scripted_ui_service.h"
#include "program/state.h"
#include "service_rows.h"
#include "support/child_process.h"

namespace {

using objects::clsUser;

constexpr int kRounds = 100;
constexpr long kMaxSpins = 200'000'000;  // a partner that never arrives: it has failed

// Memory both processes share: a barrier that starts each round's logins together, and each
// round's results.
struct Shared {
    std::atomic<int> arrived{0};
    std::atomic<int> generation{0};
    std::atomic<bool> partnerLost{false};
    std::atomic<int> results[kRounds][2] = {};
    std::atomic<int> boxes{0};

    // Returns once both processes arrived; false when the other never does.
    bool BothArrive()
    {
        const int round = generation.load();
        if (arrived.fetch_add(1) == 1) {
            arrived.store(0);
            generation.fetch_add(1);
            return true;
        }
        for (long spins = 0; generation.load() == round; ++spins) {
            if (spins > kMaxSpins || partnerLost.load()) {
                partnerLost.store(true);
                return false;
            }
            sched_yield();
        }
        return true;
    }
};

class UserLoginRaceTest : public objects_test::ObjectsTest {
protected:
    UserLoginRaceTest()
    {
        void* memory = mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED) throw std::bad_alloc();
        shared = new (memory) Shared;
    }
    ~UserLoginRaceTest() override
    {
        shared->~Shared();
        munmap(shared, sizeof(Shared));
    }

    // Each round: both log the user in at once, note the result, and once both are done the one
    // logged in logs out again.
    void LogInRounds(int process) const
    {
        for (int round = 0; round < kRounds; ++round) {
            if (!shared->BothArrive()) return;
            clsUser user;
            const std::int16_t result = user.LogIn("jsmith", "SECRET1", objects::kApplicationLM);
            shared->results[round][process] = result;
            if (!shared->BothArrive()) return;
            if (result == objects::kLoggedIn) user.LogOut();
        }
    }

    Shared* shared = nullptr;
};

TEST_F(UserLoginRaceTest, two_processes_never_both_hold_the_login_mark)
{
    service_test::AddUserRow({});
    program::ResetProgramState();  // no connection crosses the fork
    program::gsAppPath = folder.Path();
    objects_test::SetUpStringTable();
    const std::string appPath = folder.Path();

    support::ChildProcess other([&](support::ChildProcess&) {
        const objects_test::ChildSession session(appPath);
        LogInRounds(1);
        if (!session.Quiet()) ++shared->boxes;
        return 0;
    });
    database::OpenMainDB();
    LogInRounds(0);
    ASSERT_EQ(other.Wait(), 0);
    ASSERT_FALSE(shared->partnerLost.load());

    EXPECT_EQ(shared->boxes.load(), 0);
    for (int round = 0; round < kRounds; ++round) {
        const int first = shared->results[round][0];
        const int second = shared->results[round][1];
        const bool oneLoggedIn = (first == objects::kLoggedIn && second == objects::kAlreadyLoggedIn) ||
                                 (first == objects::kAlreadyLoggedIn && second == objects::kLoggedIn);
        EXPECT_TRUE(oneLoggedIn) << "round " << round << ": " << first << " and " << second;
    }
    EXPECT_FALSE(service_test::StoredValue("SELECT LoggedInLM FROM Users WHERE LoginName = 'jsmith'", "LoggedInLM").ToBool());
}

}  // namespace

// Opens of files and databases that another program holds are retried for a minute of steady
// time, pausing between tries, the last attempt coming after the sixtieth second; an open that
// cannot pass by waiting fails at once.
#include <gtest/gtest.h>

#include <optional>

#include "platform/vb/error.h"
#include "platform/vb/test_clock.h"
#include "program/error_handler.h"

namespace {

struct RetryCase {
    const char* what;
    int error;             // the number each failing attempt raises
    int failingAttempts;   // attempts that fail before one succeeds
    bool succeeds;
    int expectedAttempts;  // 0: as many as a minute of pauses holds
};
void PrintTo(const RetryCase& c, std::ostream* os) { *os << c.what; }

class OpenRetries : public ::testing::TestWithParam<RetryCase> {
protected:
    vb::ManualClock clock{vb::Date::FromParts(2024, 3, 7, 14, 5, 9), 0.0};  // only pauses move steady time
    vb::ScopedClock installed{clock};
};

TEST_P(OpenRetries, go_on_only_for_what_may_pass_and_only_for_a_minute)
{
    const RetryCase& c = GetParam();
    int attempts = 0;
    const std::optional<vb::Error> failure = program::RetryOpenForAMinute([&] {
        if (++attempts <= c.failingAttempts) vb::Raise(c.error);
    });
    EXPECT_EQ(failure.has_value(), !c.succeeds);
    if (failure) {
        EXPECT_EQ(failure->Number(), c.error);
    }
    EXPECT_EQ(clock.Pauses(), attempts - 1) << "a pause before every retry, none after the last attempt";
    if (c.expectedAttempts > 0) {
        EXPECT_EQ(attempts, c.expectedAttempts);
    } else {
        // Attempt n starts after n - 1 pauses: the last one starts once 60 seconds have passed
        // (give or take one pause of rounding in the sum of the pauses).
        EXPECT_NEAR(attempts, 60 / program::kOpenRetryPauseSeconds + 2, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Attempts, OpenRetries,
    ::testing::Values(RetryCase{"first_attempt_succeeds", vb::kErrRecordLocked, 0, true, 1},
                      RetryCase{"lock_passes", vb::kErrRecordLocked, 100, true, 101},
                      RetryCase{"sharing_conflict_passes", vb::kErrPermissionDenied, 500, true, 501},
                      RetryCase{"lock_lasts_a_minute", vb::kErrRecordLocked, 100000, false, 0},
                      RetryCase{"sharing_conflict_lasts_a_minute", vb::kErrPermissionDenied, 100000, false, 0},
                      RetryCase{"damaged_database_at_once", vb::kErrUnrecognizedDatabase, 100000, false, 1},
                      RetryCase{"missing_file_at_once", vb::kErrFileNotFound, 100000, false, 1},
                      RetryCase{"wrong_password_at_once", vb::kErrNotValidPassword, 100000, false, 1},
                      RetryCase{"read_only_at_once", vb::kErrReadOnly, 100000, false, 1}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace

// Opens of files and databases that another program may hold are retried for a minute of steady
// time, the last attempt coming after the sixtieth second.
#include <gtest/gtest.h>

#include <optional>

#include "platform/vb/error.h"
#include "platform/vb/test_clock.h"
#include "program/error_handler.h"

namespace {

struct RetryCase {
    int failingAttempts;  // attempts that fail before one succeeds
    bool succeeds;
};
void PrintTo(const RetryCase& c, std::ostream* os) { *os << c.failingAttempts << " failing attempts"; }

class OpenRetries : public ::testing::TestWithParam<RetryCase> {
protected:
    vb::ManualClock clock;  // steady time moves on one second per read
    vb::ScopedClock installed{clock};
};

TEST_P(OpenRetries, go_on_while_no_more_than_60_seconds_have_passed)
{
    const RetryCase& c = GetParam();
    int attempts = 0;
    const std::optional<vb::Error> failure = program::RetryOpenForAMinute([&] {
        if (++attempts <= c.failingAttempts) vb::Raise(vb::kErrPermissionDenied);
    });
    EXPECT_EQ(failure.has_value(), !c.succeeds);
    if (failure) {
        EXPECT_EQ(failure->Number(), vb::kErrPermissionDenied);
    }
    // Attempt n starts when n - 1 seconds have passed: the 61st starts at the sixtieth second.
    EXPECT_EQ(attempts, c.succeeds ? c.failingAttempts + 1 : 61);
}

INSTANTIATE_TEST_SUITE_P(Attempts, OpenRetries,
                         ::testing::Values(RetryCase{0, true}, RetryCase{60, true}, RetryCase{1000, false}));

}  // namespace

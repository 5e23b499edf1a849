/*
 * Shows an error's number and description in a message box, and reruns an open while it fails with
 * a record lock or permission error. Retrying stops once the steady clock shows more than a minute
 * since the first try.
 */
#include "program/error_handler.h"

#include <string>

#include "platform/vb/date.h"

namespace program {

namespace {
constexpr double kOpenRetrySeconds = 60;
}  // namespace

void ShowError(const vb::Error& error)
{
    ui::Ui().MsgBox("Error " + std::to_string(error.Number()) + ": " + error.Description());
}

bool OpenMayPassLater(const vb::Error& error)
{
    return error.Number() == vb::kErrRecordLocked || error.Number() == vb::kErrPermissionDenied;
}

std::optional<vb::Error> RetryOpenForAMinute(const std::function<void()>& open)
{
    const vb::Clock& clock = vb::GetClock();
    const double start = clock.SteadySeconds();
    for (;;) {
        try {
            open();
            return std::nullopt;
        } catch (const vb::Error& error) {
            // The time check comes after each failed attempt, so an attempt that starts just
            // before the minute ends still runs. Its error is returned only when it fails after
            // more than 60 seconds.
            if (!OpenMayPassLater(error) || clock.SteadySeconds() - start > kOpenRetrySeconds) return error;
        }
        clock.Pause(kOpenRetryPauseSeconds);
    }
}

}  // namespace program

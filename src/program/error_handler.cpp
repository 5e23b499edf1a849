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

std::optional<vb::Error> RetryOpenForAMinute(const std::function<void()>& open)
{
    const double start = vb::GetClock().SteadySeconds();
    for (;;) {
        try {
            open();
            return std::nullopt;
        } catch (const vb::Error& error) {
            if (vb::GetClock().SteadySeconds() - start > kOpenRetrySeconds) return error;
        }
    }
}

}  // namespace program

/*
 * Looks an index up in the program's string table and gives a copy of its entry; an index outside
 * the table shows a subscript-out-of-range message and gives "".
 */
#include "shared/languages.h"

#include "platform/ui/ui_service.h"
#include "platform/vb/error.h"
#include "program/state.h"
#include "program/write_lock.h"

namespace shared {

std::string GetString(std::int32_t index)
{
    program::YieldToWindows();
    // The negative test comes before the cast, so a negative index cannot wrap to a large unsigned
    // value.
    if (index < 0 || static_cast<std::size_t>(index) >= program::gasLangStrings.size()) {
        ui::Ui().MsgBox("Error in GetString " + std::to_string(vb::kErrSubscriptOutOfRange) + ": " +
                        vb::ErrorText(vb::kErrSubscriptOutOfRange));
        return {};
    }
    std::string entry = program::gasLangStrings[static_cast<std::size_t>(index)];
    program::YieldToWindows();
    return entry;
}

}  // namespace shared

#include "objects/business_object.h"

#include "database/connection.h"
#include "platform/ui/ui_service.h"
#include "program/write_lock.h"
#include "shared/numbers.h"

namespace objects {

void OpenConnection()
{
    if (program::gbDBOpen == 0) database::OpenMainDB();
}

bool RowExists(std::string_view sql, const dao::Params& params)
{
    return !program::gDB.OpenRecordset(sql, dao::RecordsetType::Snapshot, params).Eof();
}

void ReleaseObject(bool dirty, const ReleasePrompt& prompt, const std::function<bool()>& save,
                   const DrawnNumber& drawn) noexcept
{
    try {
        bool saved = false;
        // An object released inside a unit of writes is released while that unit fails (or is a
        // temporary of it): it asks nothing, so no box waits on the user under the write lock.
        if (dirty && !InUnit()) {
            saved = ui::Ui().MsgBox(prompt.question, ui::MsgStyle::YesNo, prompt.title) == ui::MsgResult::Yes;
            if (saved) save();
        }
        if (drawn.uncommitted && !saved && drawn.numbers && (dirty || drawn.numbers->giveBackWhenClean)) {
            shared::SaveFileNumber(drawn.number, drawn.numbers->fileName);
        }
    } catch (...) {
        // Released objects go quietly: a failure here has already been shown, or ends the program.
    }
}

std::int32_t DrawDocumentNumber(const DocumentNumbers& numbers)
{
    Call call(Handler::Silent);
    std::int32_t n = -1;
    // Table and column are the program's own names, never outside input.
    const std::string probe = std::string("SELECT ") + numbers.column + " FROM " + numbers.table + " WHERE " +
                              numbers.column + " = ?";
    const auto taken = [&] { return RowExists(probe, {n}); };
    call.Run([&] {
        call.Retry([&] {
            call.Next(OpenConnection);
            call.Next([&] { program::gDB.EnsureLookupIndex(numbers.table, numbers.column); });
            // A file that gave no number (missing, empty or 0) is set past the first one too, so
            // that a second draw does not hand the same first number out again.
            bool fromFirst = false;
            call.Next([&] {
                n = shared::GetFileNumber(numbers.fileName);
                fromFirst = n == 0;
                if (fromFirst) n = numbers.first;
            });
            call.Next(OpenConnection);
            bool moved = false;
            bool isTaken = false;
            call.Next([&] { isTaken = taken(); });
            while (isTaken) {
                program::YieldToWindows();
                ++n;
                moved = true;
                isTaken = false;
                call.Next([&] { isTaken = taken(); });
                program::YieldToWindows();
            }
            if (moved || fromFirst) call.Next([&] { shared::SaveFileNumber(static_cast<double>(n) + 1, numbers.fileName); });
        });
    });
    return n;
}

}  // namespace objects

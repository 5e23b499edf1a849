#include "objects/business_object.h"

#include <algorithm>

#include "database/connection.h"
#include "platform/ui/ui_service.h"
#include "program/write_lock.h"
#include "shared/languages.h"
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

void RefuseChangedRows()
{
    throw PendingMessage{"Another user changed this document or record after it was loaded, so your changes were "
                         "not saved. Load it again, then make your changes once more.",
                         shared::GetString(3)};
}

std::vector<ChildRows::Row> ChildRows::Rows(std::int32_t key) const
{
    std::vector<Row> rows;
    dao::Recordset rs = program::gDB.OpenRecordset(m_sql, dao::RecordsetType::Snapshot, {key});
    std::vector<std::string> columns = rs.FieldNames();
    std::erase_if(columns, [&](const std::string& name) { return IsMoved(m_moved, name); });
    for (; !rs.Eof(); rs.MoveNext()) {
        Row& row = rows.emplace_back();
        for (const std::string& column : columns) row.push_back(rs.Value(column));
    }
    return rows;
}

void ChildRows::Take(std::int32_t key)
{
    if (key < 0) {  // a document not stored has no child rows
        m_rows.clear();
        m_key.reset();
        return;
    }
    m_rows = Rows(key);
    m_key = key;
}

bool ChildRows::Unchanged(std::int32_t key) const
{
    if (m_key != key) return true;
    std::vector<Row> now = Rows(key);
    if (now.size() != m_rows.size()) return false;
    for (const Row& kept : m_rows) {
        const auto same = std::find(now.begin(), now.end(), kept);
        if (same == now.end()) return false;
        now.erase(same);
    }
    return true;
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
            shared::GiveBackFileNumber(drawn.number, drawn.numbers->fileName);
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
    // Every number comes out of the file under its exclusive open, the steps past stored numbers
    // too, so no two draws of this or another process hold the same one; no file is held while
    // the window runs. A file that gives nothing leaves -1, which ends the draw.
    const auto takeFromFile = [&] {
        n = -1;
        call.Next([&] { n = shared::TakeFileNumber(numbers.fileName, numbers.first); });
    };
    bool isStored = false;
    const auto probeStored = [&] {
        isStored = false;
        if (n >= 0) call.Next([&] { isStored = RowExists(probe, {n}); });
    };
    call.Run([&] {
        call.Retry([&] {
            call.Next(OpenConnection);
            call.Next([&] { program::gDB.EnsureLookupIndex(numbers.table, numbers.column); });
            takeFromFile();
            call.Next(OpenConnection);
            probeStored();
            while (isStored) {
                program::YieldToWindows();
                takeFromFile();
                probeStored();
                program::YieldToWindows();
            }
        });
    });
    return n;
}

}  // namespace objects

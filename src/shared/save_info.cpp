#include "shared/save_info.h"

#include <string>

#include "database/connection.h"
#include "platform/dao/engine_errors.h"
#include "platform/ui/ui_service.h"
#include "shared/customer_columns.h"
#include "program/error_handler.h"
#include "shared/numbers.h"

namespace shared {

namespace {

constexpr const char* kBlankMemoPrompt =
    "Lumetra is trying to save a blank memo to this customer.  This may be incorrect.  If you want "
    "to save the blank memo, click yes.  If you wish to save the old memo, click no.\r\n\r\n"
    "Do you wish to save the blank memo?";

// Fresh keys tried before a save gives up on keys that other processes keep taking.
constexpr int kMaxFreshKeys = 200;

bool IsBlank(const vb::Variant& memo) { return memo.IsEmpty() || memo.IsNull() || memo.ToString().empty(); }

// What the Memo column receives: a blank memo is stored as one space, unless it replaces a loaded
// memo and the user keeps the old one.
vb::Variant MemoToWrite(const CustInfo& rec)
{
    if (!IsBlank(rec.Memo)) return vb::Variant(rec.Memo.ToString());
    if (IsBlank(rec.OldMemo)) return vb::Variant(" ");
    const bool saveBlank = ui::Ui().MsgBox(kBlankMemoPrompt, ui::MsgStyle::YesNo, "Save blank memo?") ==
                           ui::MsgResult::Yes;
    return saveBlank ? vb::Variant(" ") : vb::Variant(rec.OldMemo.ToString());
}

}  // namespace

// Adds the record's row, or updates it when the record's own key already has one. A fresh key is
// always added, so that a row another process stored under the same number meanwhile is never
// overwritten: the add then fails with the duplicate key error. A failure drops the kept dynaset
// with its pending row; the next fresh key opens it again.
void CustomerWriter::WriteRow(const CustInfo& rec, const vb::Variant& memo, bool freshKey)
{
    std::optional<Adder> keyed;
    if (!freshKey) {
        keyed.emplace(program::gDB.OpenRecordset(kCustomerRowSql, dao::RecordsetType::Dynaset, {rec.InternalCustID}));
    }
    try {
        Adder& row = keyed ? *keyed : OpenAdder();
        if (keyed && !keyed->rs.Eof()) {
            row.rs.Edit();
        } else {
            row.rs.AddNew();
            row.rs.Fields(row.at.key) = vb::Variant(rec.InternalCustID);
        }
        WriteCustomerColumns(row.rs, row.at, rec);
        row.rs.Fields(row.at.memo) = memo;
        row.rs.Update();
    } catch (...) {
        if (!keyed) m_adder.reset();
        throw;
    }
}

CustomerWriter::Adder& CustomerWriter::OpenAdder()
{
    if (!m_adder) m_adder.emplace(program::gDB.OpenRecordset("SELECT * FROM Customers WHERE 1 = 0"));
    return *m_adder;
}


bool CustomerWriter::Save(CustInfo& rec)
{
    const bool freshKey = rec.InternalCustID < 0;
    m_lastError.reset();
    m_lastErrorLasts = false;
    try {
        if (freshKey) rec.InternalCustID = m_keys.Next();
        if (program::gbDBOpen == 0) database::OpenMainDB();
        const vb::Variant memo = MemoToWrite(rec);
        for (int keys = 1;; ++keys) {
            try {
                program::RetryWhileLocked([&] { WriteRow(rec, memo, freshKey); });
                m_keys.Stored(rec.InternalCustID);
                return true;
            } catch (const vb::Error& error) {
                if (!freshKey || error.Number() != vb::kErrDuplicateKey || keys >= kMaxFreshKeys) throw;
            }
            m_keys.Forget();  // a row holds the key: look up the highest again
            rec.InternalCustID = m_keys.Next();
        }
    } catch (const vb::Error& error) {
        m_lastError = error;
        m_lastErrorLasts = dao::IsLastingFailure(error);
        program::ShowError(error);
        return false;
    }
}

bool SaveCustInfo(CustInfo& rec)
{
    return CustomerWriter().Save(rec);
}

}  // namespace shared

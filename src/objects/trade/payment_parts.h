// What customer and vendor payments share: their keys, taken as the highest stored key plus one
// (a key another user stored meanwhile makes the payment take the next free one), and their
// applications to documents (invoices, receipts). An application is a link row that takes its
// amount off its document's Outstanding; storing it again, changing it or dropping it gives the
// document back what the stored row had taken, so a document's Outstanding is always its total
// less its stored applications. Every change of Outstanding is one statement adding a difference,
// so changes made by other users meanwhile are kept.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "database/connection.h"
#include "objects/child_list.h"
#include "objects/guarded_call.h"
#include "objects/row_map.h"
#include "platform/dao/dao.h"
#include "platform/vb/currency.h"
#include "platform/vb/date.h"
#include "platform/vb/error.h"
#include "program/state.h"

namespace objects {

// The highest key of the table's key column plus one; 0 for an empty table.
std::int32_t NextPaymentKey(const char* table, const char* keyColumn);

// Writes the payment's header row: the row of `key` (the one "?" of `selectSql`) is edited; a
// new payment (`freshKey`) always adds its row, and when another user stored that key meanwhile
// it takes the key `nextKey` gives and adds again. `write` fills the row (the key column included).
template <typename NextKey, typename Write>
void SavePaymentRow(Call& call, const char* selectSql, std::int32_t& key, bool freshKey, NextKey&& nextKey,
                    Write&& write)
{
    constexpr int kMaxFreshKeys = 100;
    for (int keys = 1;; ++keys) {
        dao::Recordset rs = program::gDB.OpenRecordset(selectSql, dao::RecordsetType::Dynaset, {key});
        try {
            if (freshKey || rs.Eof()) {
                rs.AddNew();
            } else {
                rs.Edit();
            }
            write(rs);
            call.Retry([&] { rs.Update(); });
            return;
        } catch (const vb::Error& error) {
            if (!freshKey || error.Number() != vb::kErrDuplicateKey || keys >= kMaxFreshKeys) throw;
        }
        key = nextKey();
    }
}

// Where a kind of payment keeps its applications and which documents they pay.
struct ApplicationLink {
    const char* linkTable;       // the link rows: payment key, PmtAmount, document key
    const char* paymentColumn;   // the payment's key in a link row
    const char* documentColumn;  // the document's key in a link row
    const char* documentTable;   // the documents, with their Outstanding
    const char* documentKey;     // the document's key column there
    const char* insertSql;       // adds a link row from (payment, amount, document)
};

// Stores the application of `amount` of the payment to the document in place of the one stored
// for that pair, and moves the document's Outstanding by the difference.
void StoreApplication(const ApplicationLink& link, std::int32_t paymentID, std::int32_t documentID,
                      vb::Currency amount);
// Removes the stored applications of the payment to documents that `kept` does not name, giving
// each document back what its application had taken.
void DropApplicationsExcept(const ApplicationLink& link, std::int32_t paymentID,
                            const std::vector<std::int32_t>& kept);
// The 0-based place of the first application that names a document an earlier one names; none
// when each names its own.
std::optional<std::size_t> RepeatedDocument(const std::vector<std::int32_t>& documents);

// The message that refuses a payment applied twice to one document ("invoice 5001").
std::string RepeatedApplicationMessage(const std::string& document);

// Reads a payment: its header row of `key` (the one "?" of `headerSql`; a key without a row
// changes no field), drawing a new number for a Null PmtNumber, and its applications from
// `applicationsSql`, which replace the ones held. False when an application could not be read.
template <typename Fields, typename Application>
bool ReadPayment(Call& call, const char* headerSql, const char* applicationsSql, std::int32_t key, Fields& fields,
                 std::span<const Column<Fields>> columns, ChildList<Application>& applications,
                 const std::function<bool()>& generateNumber)
{
    {
        const dao::Recordset rs =
            call.Retry([&] { return program::gDB.OpenRecordset(headerSql, dao::RecordsetType::Snapshot, {key}); });
        if (!rs.Eof()) {
            ReadRow(call, rs, fields, columns);
            const vb::Variant number = rs.Value("PmtNumber");
            if (number.IsNull()) {
                generateNumber();
            } else {
                fields.PaymentNumber = number.ToDouble();
            }
        }
    }
    applications.Clear();
    bool loaded = true;
    for (dao::Recordset rs = program::gDB.OpenRecordset(applicationsSql, dao::RecordsetType::Snapshot, {key});
         !rs.Eof(); rs.MoveNext()) {
        loaded = applications.Add(std::make_unique<Application>()).LoadFromRecordset(rs) && loaded;
    }
    return loaded;
}

// The sum of the applications' amounts.
template <typename Application>
vb::Currency AppliedTotal(const ChildList<Application>& applications)
{
    vb::Currency applied;
    for (const auto& application : applications) applied += application->PaymentAmt();
    return applied;
}

// The documents the applications name (`document` of each), in their order.
template <typename Application, typename Document>
std::vector<std::int32_t> AppliedDocuments(const ChildList<Application>& applications, Document document)
{
    std::vector<std::int32_t> documents;
    for (const auto& application : applications) documents.push_back(document(*application));
    return documents;
}

// Saves each application under the payment's key, walking the list's cursor to its end.
template <typename Application>
void SaveApplications(ChildList<Application>& applications, std::int32_t paymentID)
{
    for (applications.MoveFirst(); !applications.Eof(); applications.MoveNext()) {
        applications.Item()->PaymentID(paymentID);
        applications.Item()->Save();
    }
}

// How a payment's save runs: the connection opened and `ensureIndexes` made (when given), a payment applied
// twice to one document refused with a message naming it (`documentName` of the repeating
// application's place), `prepare` run before the unit of writes and `write` as that unit; a lock
// met inside the unit rolls it back and runs it again, from the call's budget.
bool RunPaymentSave(Call& call, void (*ensureIndexes)(), const std::vector<std::int32_t>& documents,
                    const std::function<std::string(std::size_t)>& documentName, const std::function<void()>& prepare,
                    const std::function<void()>& write);

// Marks the payment posted (today, by the current user when one is set) and runs `post`, which
// saves and posts it in one unit; a failed posting puts the marks back. A payment already posted
// is not posted again (true).
template <typename Fields>
bool PostPayment(Fields& fields, const std::function<bool()>& post)
{
    if (fields.Posted) return true;
    const Fields before = fields;
    fields.Posted = true;
    fields.PostedDate = vb::Today();
    if (program::gCurrentUserID) fields.PostUser = *program::gCurrentUserID;
    if (post()) return true;
    fields.Posted = before.Posted;
    fields.PostedDate = before.PostedDate;
    fields.PostUser = before.PostUser;
    return false;
}

// A payment number (a whole number held as Double) as the text of its ledger note.
std::string PaymentNumberText(double number);

}  // namespace objects

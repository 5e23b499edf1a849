// What customer and vendor payments share: their keys, taken as the highest stored key plus one
// (shared::NextTableKey: a key another user stored meanwhile makes the payment take the next free
// one, and a table whose keys are used up refuses the save), and their applications to documents
// (invoices, receipts). An application is a link row that takes its amount off its document's
// Outstanding; storing it again, changing it or dropping it gives the document back what the
// stored row had taken, so a document's Outstanding is always its total less its stored
// applications. Every change of Outstanding is one statement adding a difference, so changes made
// by other users meanwhile are kept.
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

// Adds a new payment's header row through `add`, which writes it under `key`; when another user
// stored that key meanwhile the payment takes the key `nextKey` gives and adds again.
template <typename NextKey, typename Add>
void AddUnderFreeKey(std::int32_t& key, NextKey&& nextKey, Add&& add)
{
    constexpr int kMaxFreshKeys = 100;
    for (int keys = 1;; ++keys) {
        try {
            add();
            return;
        } catch (const vb::Error& error) {
            if (error.Number() != vb::kErrDuplicateKey || keys >= kMaxFreshKeys) throw;
        }
        key = nextKey();
    }
}

// Stores a payment's header row: a new payment (`freshKey`) takes the next free key and adds its
// row; a stored one writes what it changed.
template <typename Fields>
void WritePaymentRow(Call& call, StoredRow<Fields>& row, Fields& fields, bool freshKey, std::int32_t (*nextKey)())
{
    if (!freshKey) {
        row.Write(call, fields);
        return;
    }
    fields.PaymentID = nextKey();
    AddUnderFreeKey(fields.PaymentID, nextKey, [&] { row.Add(call, fields); });
}

// Where a kind of payment keeps its applications and which documents they pay.
struct ApplicationLink {
    const char* linkTable;       // the link rows: payment key, PmtAmount, document key
    const char* paymentColumn;   // the payment's key in a link row
    const char* documentColumn;  // the document's key in a link row
    const char* documentTable;   // the documents, with their Outstanding
    const char* documentKey;     // the document's key column there
    const char* insertSql;       // adds a link row from (payment, amount, document)
    const char* documentNoun;    // "an invoice", "a receipt": how messages name a document
    const char* payeeNoun;       // "customer", "vendor"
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
// changes no field) into `row`, drawing a new number for a Null PmtNumber, and its applications
// from `applicationsSql`, which replace the ones held. False when an application could not be read.
template <typename Fields, typename Application>
bool ReadPayment(Call& call, const char* headerSql, const char* applicationsSql, std::int32_t key, Fields& fields,
                 StoredRow<Fields>& row, ChildList<Application>& applications,
                 const std::function<bool()>& generateNumber)
{
    {
        const dao::Recordset rs =
            call.Retry([&] { return program::gDB.OpenRecordset(headerSql, dao::RecordsetType::Snapshot, {key}); });
        if (!rs.Eof()) {
            row.Read(call, rs, fields);
            if (rs.Value("PmtNumber").IsNull()) static_cast<void>(generateNumber());  // always true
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
        static_cast<void>(applications.Item()->Save());  // always true: its errors reach the caller
    }
}

// Whether a payment may be saved: the connection opened and `ensureIndexes` made (when given),
// and a payment applied twice to one document, or to a customer or a document that is not stored,
// refused with a message naming it (`documentName` of the application's place).
bool PaymentSaveAllowed(Call& call, void (*ensureIndexes)(), const ApplicationLink& link, std::int32_t payeeID, const std::vector<std::int32_t>& documents,
                        const std::function<std::string(std::size_t)>& documentName);

// Marks the payment posted today, by the current user when one is set.
template <typename Fields>
void MarkPosted(Fields& fields)
{
    fields.Posted = true;
    fields.PostedDate = vb::Today();
    if (program::gCurrentUserID) fields.PostUser = *program::gCurrentUserID;
}

// A payment number (a whole number held as Double) as the text of its ledger note.
std::string PaymentNumberText(double number);

}  // namespace objects

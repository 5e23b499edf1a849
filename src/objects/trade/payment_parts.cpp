/*
 * Keeps a payment's applications to documents, stored as link rows with a PmtAmount, in step with
 * each document's Outstanding. Storing or dropping an application moves Outstanding by the
 * difference. PaymentSaveAllowed checks the application list before a payment is saved. It refuses
 * a document named twice, a payee missing from Customers, or a document key with no row.
 */
#include "objects/trade/payment_parts.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "database/connection.h"
#include "objects/business_object.h"
#include "shared/languages.h"

namespace objects {

namespace {

// Two placeholders are bound in order: the payment key, then the document key.
std::string Where(const ApplicationLink& link)
{
    return std::string(" WHERE ") + link.paymentColumn + " = ? AND " + link.documentColumn + " = ?";
}

// Outstanding goes down by the amount taken, and a negative amount gives it back. Zero skips the
// write.
void MoveOutstanding(const ApplicationLink& link, std::int32_t documentID, vb::Currency taken)
{
    if (taken == vb::Currency()) return;
    program::gDB.Execute(std::string("UPDATE ") + link.documentTable + " SET Outstanding = Outstanding - ? WHERE " +
                             link.documentKey + " = ?",
                         {taken, documentID});
}

vb::Currency AmountOrZero(const vb::Variant& value) { return value.IsNull() ? vb::Currency() : value.ToCurrency(); }

}  // namespace

void StoreApplication(const ApplicationLink& link, std::int32_t paymentID, std::int32_t documentID,
                      vb::Currency amount)
{
    // Empty when there is no link row; a Null PmtAmount counts as zero.
    std::optional<vb::Currency> stored;
    {
        const dao::Recordset rs = program::gDB.OpenRecordset(
            std::string("SELECT PmtAmount FROM ") + link.linkTable + Where(link), dao::RecordsetType::Snapshot,
            {paymentID, documentID});
        if (!rs.Eof()) stored = AmountOrZero(rs.Value("PmtAmount"));
    }
    // The old link is replaced rather than edited. insertSql binds payment, amount and document in
    // that order.
    if (stored) program::gDB.Execute(std::string("DELETE FROM ") + link.linkTable + Where(link), {paymentID, documentID});
    program::gDB.Execute(link.insertSql, {paymentID, amount, documentID});
    // Only the change moves Outstanding. For example, a stored 30 raised to 50 takes a further 20,
    // and one lowered to 10 gives back 20.
    MoveOutstanding(link, documentID, amount - stored.value_or(vb::Currency()));
}

void DropApplicationsExcept(const ApplicationLink& link, std::int32_t paymentID,
                            const std::vector<std::int32_t>& kept)
{
    // Dropped links are gathered before any is deleted, so no row is removed while the recordset
    // over the same table is open.
    std::vector<std::pair<std::int32_t, vb::Currency>> dropped;
    for (dao::Recordset rs = program::gDB.OpenRecordset(std::string("SELECT ") + link.documentColumn +
                                                            ", PmtAmount FROM " + link.linkTable + " WHERE " +
                                                            link.paymentColumn + " = ?",
                                                        dao::RecordsetType::Snapshot, {paymentID});
         !rs.Eof(); rs.MoveNext()) {
        const std::int32_t documentID = rs.Value(link.documentColumn).ToLong();
        if (std::find(kept.begin(), kept.end(), documentID) == kept.end()) {
            dropped.emplace_back(documentID, AmountOrZero(rs.Value("PmtAmount")));
        }
    }
    for (const auto& [documentID, taken] : dropped) {
        program::gDB.Execute(std::string("DELETE FROM ") + link.linkTable + Where(link), {paymentID, documentID});
        // The amount the dropped application had taken goes back onto the document's Outstanding.
        MoveOutstanding(link, documentID, -taken);
    }
}

// Gives the index of the first repeat, that is, its second occurrence. For {4, 7, 4} it gives 2.
std::optional<std::size_t> RepeatedDocument(const std::vector<std::int32_t>& documents)
{
    std::set<std::int32_t> seen;
    for (std::size_t i = 0; i < documents.size(); ++i) {
        if (!seen.insert(documents[i]).second) return i;
    }
    return std::nullopt;
}

std::string RepeatedApplicationMessage(const std::string& document)
{
    return "This payment is applied to " + document + " more than once. Combine those applications into one and "
           "save again.";
}

// The checks run in order: connection, indexes, repeats, then an early success on an empty list,
// then payee and documents. The first failure is reported and returns false.
bool PaymentSaveAllowed(Call& call, void (*ensureIndexes)(), const ApplicationLink& link, std::int32_t payeeID, const std::vector<std::int32_t>& documents,
                        const std::function<std::string(std::size_t)>& documentName)
{
    return call.Run([&] {
        OpenConnection();
        if (ensureIndexes) call.Retry(ensureIndexes);
        if (const std::optional<std::size_t> repeated = RepeatedDocument(documents)) {
            Report(RepeatedApplicationMessage(documentName(*repeated)), shared::GetString(3));
            return false;
        }
        // With no documents, the payee is not looked up.
        if (documents.empty()) return true;
        if (!RowExists("SELECT InternalCustID FROM Customers WHERE InternalCustID = ?", {payeeID})) {
            Report(std::string("This payment is applied to documents, but its ") + link.payeeNoun +
                       " is not stored. Choose a stored " + link.payeeNoun + " and save again.",
                   shared::GetString(3));
            return false;
        }
        const std::string probe = std::string("SELECT ") + link.documentKey + " FROM " + link.documentTable + " WHERE " +
                                  link.documentKey + " = ?";
        for (const std::int32_t document : documents) {
            if (!RowExists(probe, {document})) {
                Report(std::string("This payment is applied to ") + link.documentNoun + " that is not stored (key " +
                           std::to_string(document) + "). Remove that application and save again.",
                       shared::GetString(3));
                return false;
            }
        }
        return true;
    });
}

std::string PaymentNumberText(double number)
{
    // Rounds to the nearest whole number, with halves going away from zero, so 12.5 gives "13".
    return std::to_string(static_cast<long long>(std::llround(number)));
}

}  // namespace objects

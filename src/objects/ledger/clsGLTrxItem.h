// A line of a ledger entry: an amount on the debit or the credit side of one ledger account, one
// row of GLTrxItem. Lines are made, loaded and saved by their entry; saving a line writes its row
// and posts the amount into its account, and deleting a stored line takes that amount back out.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "objects/ledger/clsGLAccount.h"
#include "platform/dao/dao.h"
#include "platform/vb/currency.h"

namespace objects {

// The columns of a line's row.
struct GLTrxItemFields {
    std::int32_t ItemID = -1;
    std::int32_t TrxID = -1;
    std::int32_t AccountID = -1;
    vb::Currency Debit, Credit;
};

class clsGLTrxItem final {
public:
    clsGLTrxItem();
    ~clsGLTrxItem();  // the account it holds does not ask to be saved
    clsGLTrxItem(const clsGLTrxItem&) = delete;
    clsGLTrxItem& operator=(const clsGLTrxItem&) = delete;

    std::int32_t ItemID() const { return m_row.ItemID; }
    void ItemID(std::int32_t id);
    std::int32_t GLTrxID() const { return m_row.TrxID; }
    void GLTrxID(std::int32_t id) { m_row.TrxID = id; }
    // The account's key; setting it loads the account.
    std::int32_t GLAccountID() const { return m_account->AccountID(); }
    void GLAccountID(std::int32_t id);
    clsGLAccount& Account() { return *m_account; }
    bool Debit() const { return m_debit; }
    void Debit(bool isDebit) { m_debit = isDebit; }
    bool Credit() const { return !m_debit; }
    void Credit(bool isCredit) { m_debit = !isCredit; }
    vb::Currency Amount() const { return m_amount; }
    void Amount(vb::Currency amount) { m_amount = amount; }
    std::int16_t Period() const { return m_period; }
    void Period(std::int16_t period) { m_period = period; }
    const std::string& Bookmark() const { return m_bookmark; }
    void Bookmark(std::string bookmark) { m_bookmark = std::move(bookmark); }

    // Has `restore` put the line back when the unit of writes it is saved in does not land.
    void Watch(RestoreOnFailure& restore)
    {
        restore.Watch(m_row);
        restore.Watch(m_stored);
    }

    // Reads the line from its row: a Debit column other than 0 makes a debit of that amount, else
    // a credit of the Credit column.
    [[nodiscard]] bool LoadFromRS(const dao::Recordset& rs);
    // Writes the line into its entry's recordset on GLTrxItem and posts it into its account.
    [[nodiscard]] bool Save(dao::Recordset& rs);
    // Removes the stored row and takes what it posted back out of its account, together.
    [[nodiscard]] bool Delete();

private:
    GLTrxItemFields m_row;
    StoredRow<GLTrxItemFields> m_stored;
    std::unique_ptr<clsGLAccount> m_account = std::make_unique<clsGLAccount>();
    bool m_debit = true;
    vb::Currency m_amount;
    std::int16_t m_period = 0;
    std::string m_bookmark;
};

// Takes what a stored line posted back out of its account: exactly its stored Debit and Credit,
// signs and all, in the period its entry's stored row gives. Runs inside the caller's unit of writes.
void UnpostStoredLine(const dao::Recordset& lineRow, std::int16_t storedPeriod);

}  // namespace objects

// One transaction of a bank account: a check or other payment, a deposit or a void, one row of
// AccountTrx, with its distribution lines (ChkDist rows) that spread its amount over the ledger.
// Line 0 is the cash line, a credit on the bank account's ledger account.
//
// Saving writes the row and every line in one unit of writes; posting saves the transaction and
// makes its ledger entry ("CashAcctTrx <number>") in one unit too, so the transaction, its lines,
// the entry and the balances land together or not at all. A void adds the amount back to the
// account and marks the row voided together, once. A check whose number was drawn and that is
// discarded unsaved gives the number back to its account, unless another number was drawn since.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "objects/business_object.h"
#include "objects/child_list.h"
#include "objects/ledger/clsCheckDistribution.h"
#include "objects/ledger/posting.h"
#include "platform/dao/dao.h"
#include "platform/vb/currency.h"
#include "platform/vb/date.h"

namespace objects {

// Transaction types (TrxType, the Type column).
inline constexpr std::int32_t kTrxCheck = 0;       // check or other payment
inline constexpr std::int32_t kTrxDeposit = 1;
inline constexpr std::int32_t kTrxWithdrawal = 2;  // another kind of withdrawal
inline constexpr std::int32_t kTrxVoid = 4;

// What a transaction does to its account's balance in the register: nothing when voided or a
// void, less the amount for a check or withdrawal, plus the amount for every other type.
vb::Currency RegisterChange(std::int32_t trxType, bool voided, vb::Currency amount);

struct AccountTrxFields {
    std::int32_t TransactionID = -1;
    std::int32_t AccountID = -1;
    vb::Date TrxDate;
    vb::Currency Amount;
    bool Voided = false;
    bool Reconciled = false;
    std::string Payee;
    std::string Number;
    std::int32_t POPaymentID = -1;
    std::int32_t TrxType = kTrxCheck;
    std::string Description;
    bool Printed = false;
    std::string PayeeAddress, PayeeCity, PayeeState, PayeeZip;
    bool IsCheck = true;
    std::string BatchID;
};

class clsAccountTrx final : public RowObject<AccountTrxFields>, public ListOwner<clsCheckDistribution> {
public:
    using Fields = AccountTrxFields;

    clsAccountTrx();
    ~clsAccountTrx();  // gives back the number of a check drawn and never stored
    clsAccountTrx(const clsAccountTrx&) = delete;
    clsAccountTrx& operator=(const clsAccountTrx&) = delete;

    std::int32_t TransactionID() const { return m_f.TransactionID; }
    void TransactionID(std::int32_t id);
    std::int32_t AccountID() const { return m_f.AccountID; }
    void AccountID(std::int32_t id) { Assign(m_f.AccountID, id); }
    vb::Date TrxDate() const { return m_f.TrxDate; }
    void TrxDate(vb::Date date) { Assign(m_f.TrxDate, date); }
    // Sets the amount to the lines' debits less their credits, leaving out cash-account lines.
    vb::Currency Recalc();
    vb::Currency Amount() const { return m_f.Amount; }
    void Amount(vb::Currency amount) { Assign(m_f.Amount, amount); }
    bool Voided() const { return m_f.Voided; }
    void Voided(bool voided) { Assign(m_f.Voided, voided); }
    bool Reconciled() const { return m_f.Reconciled; }
    void Reconciled(bool reconciled) { Assign(m_f.Reconciled, reconciled); }
    const std::string& Payee() const { return m_f.Payee; }
    void Payee(std::string value) { Assign(m_f.Payee, std::move(value)); }
    const std::string& Number() const { return m_f.Number; }
    void Number(std::string value) { Assign(m_f.Number, std::move(value)); }
    std::int32_t POPaymentID() const { return m_f.POPaymentID; }
    void POPaymentID(std::int32_t id) { Assign(m_f.POPaymentID, id); }
    std::int32_t TrxType() const { return m_f.TrxType; }
    void TrxType(std::int32_t type) { Assign(m_f.TrxType, type); }
    const std::string& Description() const { return m_f.Description; }
    void Description(std::string value) { Assign(m_f.Description, std::move(value)); }
    const std::string& Bookmark() const { return m_bookmark; }
    void Bookmark(std::string bookmark) { m_bookmark = std::move(bookmark); }
    bool Printed() const { return m_f.Printed; }
    void Printed(bool printed) { Assign(m_f.Printed, printed); }
    const std::string& PayeeAddress() const { return m_f.PayeeAddress; }
    void PayeeAddress(std::string value) { Assign(m_f.PayeeAddress, std::move(value)); }
    const std::string& PayeeCity() const { return m_f.PayeeCity; }
    void PayeeCity(std::string value) { Assign(m_f.PayeeCity, std::move(value)); }
    const std::string& PayeeState() const { return m_f.PayeeState; }
    void PayeeState(std::string value) { Assign(m_f.PayeeState, std::move(value)); }
    const std::string& PayeeZip() const { return m_f.PayeeZip; }
    void PayeeZip(std::string value) { Assign(m_f.PayeeZip, std::move(value)); }
    bool IsCheck() const { return m_f.IsCheck; }
    void IsCheck(bool isCheck) { Assign(m_f.IsCheck, isCheck); }
    // The account's balance after this transaction, for a register; memory only.
    vb::Currency AccountBalance() const { return m_accountBalance; }
    void AccountBalance(vb::Currency balance) { m_accountBalance = balance; }
    const std::string& BatchID() const { return m_f.BatchID; }
    void BatchID(std::string value) { Assign(m_f.BatchID, std::move(value)); }
    bool UpdateAcctBalance(vb::Currency adjustment);

    // Reads the transaction of TransactionID and its lines, replacing the lines held. Without
    // stored lines other than the cash line it gives the cash line and a payables line; with one
    // stored line, that line and the cash line; the cash line takes the stored line 0's place.
    [[nodiscard]] bool Load();
    // Fills the transaction and all its stored lines from the current row of a register's
    // recordset on AccountTrx, and applies it to AccountBalance.
    [[nodiscard]] bool LoadFromRecordset(const dao::Recordset& rs);
    // Writes the row and every line in one unit; a clean transaction writes nothing.
    [[nodiscard]] bool Save();
    // Voids the transaction through its bank account.
    [[nodiscard]] bool Void();

    clsCheckDistribution& AddItem();
    clsCheckDistribution* Item() const { return m_children.Item(); }
    std::int16_t Count() const { return m_children.Count(); }
    clsCheckDistribution* GetItemFromBookmark(const std::string& bookmark) const
    {
        return m_children.GetItemFromBookmark(bookmark);
    }
    const ChildList<clsCheckDistribution>& Lines() const { return m_children; }
    bool InBalance() const;
    // Deletes the line's stored row and takes it out of the list.
    [[nodiscard]] bool DeleteItem(const std::string& bookmark);

    // Saves the transaction and posts it to the ledger, together; a transaction posted once is
    // not posted again. One that belongs to a vendor payment is only saved and marked posted.
    [[nodiscard]] bool PostToGL();
    bool Posted() const { return m_posted; }
    vb::Date PostDate() const { return m_postDate; }


private:
    dao::Recordset OpenLines(const char* sql) const;
    bool ReadLines(dao::Recordset lines);
    void AddCashLine(std::int32_t storedLineID);
    void WriteTransaction(Call& call);
    void WatchLines(RestoreOnFailure& restore);
    void GiveBackCheckNumber() const;
    bool EntryStored() const;

    vb::Currency m_accountBalance;
    std::string m_bookmark;
    bool m_posted = false;
    vb::Date m_postDate;
};

// The ledger lines of a bank transaction's entry: one per distribution line, in list order.
std::vector<PostingLine> CashAcctTrxPosting(const clsAccountTrx& trx);

}  // namespace objects

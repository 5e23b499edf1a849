// A bank account of the firm: one row of Accounts with its numbers, its bank, its type, its check
// counter, the holder's name and address, its balance and the ledger account that carries it.
// It hands out check numbers, tells whether a number is in use, and makes and voids bank
// transactions.
//
// Check numbers are whole numbers: the next one is never a number that a stored transaction of
// the account carries, and a save writes the counter (NextCheck) only when this object was given
// another one, so no interleaving of users drawing, storing, giving back and saving hands out a
// number twice. Saving adds to the stored balance what Payment and Deposit changed since the
// account was loaded or saved, so two users' changes to one balance never overwrite each other.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "objects/business_object.h"
#include "objects/ledger/clsAccountTrx.h"
#include "objects/ledger/clsBank.h"
#include "platform/vb/currency.h"

namespace objects {

// The whole number a check number text stands for (digits, blanks around them); none otherwise.
std::optional<std::int32_t> CheckNumberValue(std::string_view number);


struct AccountFields {
    std::int32_t ID = -1;
    std::int32_t AccountType = 0;
    std::string Number, RoutingNumber;
    std::int32_t StartCheck = 1;
    std::int32_t NextCheck = 1;
    std::string CompanyName, Address, City, State, ZipCode, Phone;
    vb::Currency Balance;
    std::string Description;
    vb::Currency CreditLimit;
    std::int32_t GLAccountID = -1;
    std::int32_t BankID = -1;  // the bank object's key, as last read or written
};

class clsAccount final : public RowObject<AccountFields> {
public:
    using Fields = AccountFields;

    clsAccount();
    ~clsAccount();  // asks to save a changed account
    clsAccount(const clsAccount&) = delete;
    clsAccount& operator=(const clsAccount&) = delete;

    std::int32_t ID() const { return m_f.ID; }
    void ID(std::int32_t id);  // leaves the dirty flag alone, loads nothing
    const std::string& Number() const { return m_f.Number; }
    void Number(std::string value) { Assign(m_f.Number, std::move(value)); }
    const std::string& RoutingNumber() const { return m_f.RoutingNumber; }
    void RoutingNumber(std::string value) { Assign(m_f.RoutingNumber, std::move(value)); }
    clsBank& Bank() { return *m_bank; }
    // Takes `bank` as the account's bank; the account is dirty unless it names the same stored bank.
    void Bank(std::unique_ptr<clsBank> bank);
    std::int32_t BankID() const { return m_bank->ID(); }
    // Another key loads that bank into the account's bank object and marks the account dirty.
    void BankID(std::int32_t id);
    std::int32_t AccountType() const { return m_f.AccountType; }
    void AccountType(std::int32_t type) { Assign(m_f.AccountType, type); }
    std::string StartingChkNum() const { return std::to_string(m_f.StartCheck); }
    void StartingChkNum(const std::string& number);  // text that is no number raises 13
    // Hands out the next check number of the account (the database's counter moves past it);
    // -1 when the account has no row or the number could not be drawn.
    std::int32_t NextChkNum();
    void NextChkNum(std::int32_t number) { Assign(m_f.NextCheck, number); }
    std::int32_t ReadNextCheckNum() const { return m_f.NextCheck; }
    const std::string& CompanyName() const { return m_f.CompanyName; }
    void CompanyName(std::string value) { Assign(m_f.CompanyName, std::move(value)); }
    const std::string& Address() const { return m_f.Address; }
    void Address(std::string value) { Assign(m_f.Address, std::move(value)); }
    const std::string& City() const { return m_f.City; }
    void City(std::string value) { Assign(m_f.City, std::move(value)); }
    const std::string& State() const { return m_f.State; }
    void State(std::string value) { Assign(m_f.State, std::move(value)); }
    const std::string& ZipCode() const { return m_f.ZipCode; }
    void ZipCode(std::string value) { Assign(m_f.ZipCode, std::move(value)); }
    const std::string& Phone() const { return m_f.Phone; }
    void Phone(std::string value) { Assign(m_f.Phone, std::move(value)); }
    const std::string& Description() const { return m_f.Description; }
    void Description(std::string value) { Assign(m_f.Description, std::move(value)); }
    vb::Currency CreditLimit() const { return m_f.CreditLimit; }
    void CreditLimit(vb::Currency limit) { Assign(m_f.CreditLimit, limit); }
    std::int32_t GLAccountID() const { return m_f.GLAccountID; }
    void GLAccountID(std::int32_t id) { Assign(m_f.GLAccountID, id); }
    // The balance as this object holds it (read only: Payment, Deposit and VoidTrx change it).
    vb::Currency Balance() const { return m_f.Balance; }

    [[nodiscard]] bool Save();
    // Reads the row of ID and its bank; a key without a row changes nothing. The dirty flag stays.
    [[nodiscard]] bool Load();
    // An unsaved check or payment (Payment) or deposit (Deposit) of the amount, applied to the
    // balance held; the caller saves both.
    std::unique_ptr<clsAccountTrx> Payment(vb::Currency amount);
    std::unique_ptr<clsAccountTrx> Deposit(vb::Currency amount);
    // Voids the stored transaction of this account: it is marked voided and its change to the
    // balance is taken back, together and once. The account is saved by the caller.
    [[nodiscard]] bool VoidTrx(std::int32_t trxID);
    // True when no stored transaction of any account carries the number.
    [[nodiscard]] bool TestCheckNumber(const std::string& number);


private:
    std::unique_ptr<clsAccountTrx> NewTransaction(vb::Currency amount, std::int32_t type);

    std::unique_ptr<clsBank> m_bank = std::make_unique<clsBank>();
};

}  // namespace objects

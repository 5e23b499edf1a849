// What the banking tests share: ledger accounts for cash, payables and an expense, bank account
// and bank transaction rows stored as another program would store them, and reads of what the
// database holds.
#pragma once

#include <cstdint>
#include <string>

#include "objects/support/objects_fixture.h"
#include "program/state.h"

namespace banking_test {

using objects_test::Money;

class BankingTest : public objects_test::ObjectsTest {
protected:
    BankingTest()
    {
        cash = objects_test::AddLedgerAccount("1000");
        payables = objects_test::AddLedgerAccount("2000", 1);
        expense = objects_test::AddLedgerAccount("6000");
        program::gCashAcctID = cash;
        program::gAPAcctID = payables;
        objects_test::WriteNumberFile("glentnum.txt", "1");
    }

    // A bank account row, posting to the cash ledger account unless told otherwise; gives its key.
    std::int32_t AddAccount(std::int32_t nextCheck = 1001, std::int16_t type = 0, const std::string& balance = "0",
                            std::int32_t glAccount = -1)
    {
        return objects_test::AddBankAccount(glAccount == -1 ? cash : glAccount, nextCheck, type, balance);
    }

    // A bank transaction row; gives its key.
    static std::int32_t AddTrx(std::int32_t account, const std::string& number, std::int16_t type = 0,
                               const std::string& amount = "100", bool voided = false)
    {
        dao::Recordset rs = program::gDB.OpenRecordset("SELECT * FROM AccountTrx WHERE TrxID = -1");
        rs.AddNew();
        const std::int32_t id = rs.Value("TrxID").ToLong();
        rs.Fields("AccountID") = account;
        rs.Fields("TrxDate") = vb::Date::FromParts(2026, 3, 2);
        rs.Fields("Amount") = Money(amount);
        rs.Fields("Voided") = voided;
        rs.Fields("Reconciled") = false;
        if (!number.empty()) rs.Fields("Number") = number;
        rs.Fields("POPaymentID") = std::int32_t{-1};
        rs.Fields("Type") = type;
        rs.Fields("Printed") = false;
        rs.Fields("IsCheck") = type == 0;
        rs.Update();
        return id;
    }

    // A distribution line row of a transaction.
    static void AddLine(std::int32_t trx, std::int16_t lineNum, std::int32_t glAccount, const std::string& amount,
                        bool debit)
    {
        program::gDB.Execute("INSERT INTO ChkDist (AcctTrxID, GLAcctID, Amount, IsDebit, LineNum) VALUES (?, ?, ?, ?, ?)",
                             {trx, glAccount, Money(amount), debit, lineNum});
    }

    static vb::Variant AccountColumn(std::int32_t account, const std::string& column)
    {
        const dao::Recordset rs = program::gDB.OpenRecordset("SELECT * FROM Accounts WHERE AccountID = ?",
                                                             dao::RecordsetType::Snapshot, {account});
        return rs.Value(column);
    }
    static std::string StoredAccountBalance(std::int32_t account) { return AccountColumn(account, "Balance").ToString(); }
    static std::int32_t StoredNextCheck(std::int32_t account) { return AccountColumn(account, "NextCheck").ToLong(); }

    std::int32_t cash = -1;
    std::int32_t payables = -1;
    std::int32_t expense = -1;
};

}  // namespace banking_test

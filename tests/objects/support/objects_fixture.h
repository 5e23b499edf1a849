// A test of business objects: a fresh copy of a new database in a fresh program folder, opened as
// the objects open it, the string table's title entry, a clock fixed at a known day, and helpers
// that add ledger accounts and check the books.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/dao/dao.h"
#include "platform/ui/scripted_ui_service.h"
#include "platform/vb/currency.h"
#include "platform/vb/test_clock.h"
#include "support/database_fixture.h"

namespace objects_test {

inline constexpr const char* kTitle = "Lumetra Business";  // string-table entry 3
// The box of a save refused because another user changed what the object had read.
inline constexpr const char* kChangedByAnother =
    "Another user changed this document or record after it was loaded, so your changes were not saved. Load it "
    "again, then make your changes once more.";

// Money from a decimal text, for readable expectations: Money("12.34").
vb::Currency Money(const std::string& text);

// Copies a new database (made once per test program) into `folder` as Lumetra.mdb.
void CopyNewDatabase(const std::string& folder);

// Sets up the string table the objects title their boxes with.
void SetUpStringTable();

// Adds a ledger account row; gives its key.
std::int32_t AddLedgerAccount(const std::string& segment1, std::int32_t typicalBalance = 0);
// Adds a bank account row (a checking account for type 0) posting to the ledger account; gives
// its key.
std::int32_t AddBankAccount(std::int32_t glAccount, std::int32_t nextCheck, std::int16_t type = 0,
                            const std::string& balance = "0");
// The stored balance of an account through a period (1 to 13).
vb::Currency StoredBalance(std::int32_t accountID, int period);
// Fails the test unless every account's thirteen balances equal what its stored lines posted.
void ExpectLedgerBalanced();
// Removes every entry and sets every balance back to 0, for the next case of a table.
void ClearLedger();
// The number of rows the query gives.
long CountRows(const std::string& sql, const dao::Params& params = {});
// The document numbers that more than one row of the table holds in the column.
std::set<std::int32_t> NumbersStoredTwice(const std::string& table, const std::string& column);
// Gives two objects the key of one stored row and loads both: a stale one and another.
template <typename Object>
void LoadTwice(Object& stale, Object& other, void (Object::*setKey)(std::int32_t), std::int32_t key)
{
    for (Object* object : {&stale, &other}) {
        (object->*setKey)(key);
        ASSERT_TRUE(object->Load());
    }
}
// A number file of the program's folder: its content, and setting it.
std::string ReadNumberFile(const std::string& fileName);
void WriteNumberFile(const std::string& fileName, const std::string& content);

// What a child process of a test works with, made inside the child: its own connection to the
// test's database in `folder` (the parent closes its own before forking), the string table, a UI
// service that counts the boxes shown (and hands its report of each, which quotes the box's text,
// to `onBox` while the box is shown), and a clock whose waits for another process's lock on a
// number file last until that process lets go.
class ChildSession {
public:
    explicit ChildSession(const std::string& folder, std::function<void(const std::string&)> onBox = {});
    ChildSession(const ChildSession&) = delete;
    ChildSession& operator=(const ChildSession&) = delete;
    bool Quiet() const { return m_boxes == 0; }  // no message box was shown

private:
    int m_boxes = 0;
    std::function<void(const std::string&)> m_onBox;
    ui::ScriptedUiService m_ui{[this](const std::string& prompt) {
        ++m_boxes;
        if (m_onBox) m_onBox(prompt);
    }};
    ui::ScopedUi m_installedUi{m_ui};
    vb::ManualClock m_clock{vb::Date::FromParts(2026, 3, 16), 0.0};
    vb::ScopedClock m_installedClock{m_clock};
};

// Runs each of `works` in a process of its own, as other users' programs on the test's database in
// `folder`, all let go at the same moment once every one has set up its session: this process's
// connection is closed for the forks and opened again after. True when every `work` gave true with
// no message box and no failed expectation in its process.
bool InOtherProcessesAtOnce(const std::string& folder, const std::vector<std::function<bool()>>& works);
// The same with one process.
inline bool InAnotherProcess(const std::string& folder, const std::function<bool()>& work)
{
    return InOtherProcessesAtOnce(folder, {work});
}

class ObjectsTest : public support::DatabaseTest {
protected:
    ObjectsTest();

    vb::ManualClock clock{vb::Date::FromParts(2026, 3, 16, 10, 30, 0)};
    vb::ScopedClock installedClock{clock};
};

}  // namespace objects_test

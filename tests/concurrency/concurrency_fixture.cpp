/*
 * Implements the shared concurrency fixture. Each test starts and ends with the import state
 * reset, builds and copies its database file, and launches imports as child processes that send
 * one line per message box. Afterwards it reads the tables back on connections of its own and
 * compares them with the generated records. Problems gathers one table's findings, so each table
 * yields at most one test failure however many rows are wrong.
 */
#include "concurrency_fixture.h"

#include <cstdio>
#include <filesystem>
#include <set>
#include <unordered_map>

#include "database/connection.h"
#include "import/import_state.h"
#include "platform/dao/dao.h"
#include "platform/vb/text.h"

namespace concurrencytest {

namespace {

using importfixtures::ChildProcess;

// Problems found in a whole table are many or none: report how many, and the first few.
class Problems {
public:
    // Only the first kShown texts are kept, but every problem is counted, so the report gives the
    // true total.
    void Add(std::string problem) {
        if (m_list.size() < kShown) m_list.push_back(std::move(problem));
        ++m_count;
    }
    // Adds nothing when the table had no problems; otherwise one nonfatal failure that lists the
    // count and the kept texts.
    void Report(const std::string& what) const {
        if (m_count == 0) return;
        std::string text = what + ": " + std::to_string(m_count) + " problems, the first:";
        for (const std::string& problem : m_list) text += "\n  " + problem;
        ADD_FAILURE() << text;
    }

private:
    static constexpr std::size_t kShown = 10;
    std::vector<std::string> m_list;
    long m_count = 0;
};

// Builds the expected records for generator numbers first to first + count - 1, keyed by the given
// member. For example, first 1 and count 2000 makes records 1 to 2000. When two records share a
// key, emplace keeps the first.
template <typename Record>
std::unordered_map<std::string, Record> RecordsByKey(long first, long count, Record (*make)(long),
                                                     std::string Record::*key) {
    std::unordered_map<std::string, Record> records;
    for (long n = first; n < first + count; ++n) {
        Record record = make(n);
        records.emplace(record.*key, std::move(record));
    }
    return records;
}

}  // namespace

// Resetting on both ends keeps import state left by one test from reaching the next.
ConcurrencyTest::ConcurrencyTest() { importer::ResetImportState(); }

ConcurrencyTest::~ConcurrencyTest() { importer::ResetImportState(); }

void ConcurrencyTest::CreateDatabase() {
    database::OpenMainDB();
    database::CloseMainDB();
}

std::string ConcurrencyTest::DatabasePath() const { return folder.File(database::kMainDBFileName); }

void ConcurrencyTest::KeepCopyOfDatabase() {
    // overwrite_existing lets a later call replace an earlier copy.
    std::filesystem::copy_file(DatabasePath(), folder.File("copy.mdb"), std::filesystem::copy_options::overwrite_existing);
}

void ConcurrencyTest::RestoreCopyOfDatabase() {
    // Journal files left by a killed import are removed first, so the restored file is not paired
    // with another run's pending writes; a missing one is no error.
    for (const char* suffix : {"-wal", "-shm"}) std::filesystem::remove(DatabasePath() + suffix);
    std::filesystem::copy_file(folder.File("copy.mdb"), DatabasePath(), std::filesystem::copy_options::overwrite_existing);
}

std::string ConcurrencyTest::WriteFile(const importfixtures::FileSpec& spec) {
    const std::string path = folder.File(importfixtures::FileNameOf(spec));
    importfixtures::WriteImportFile(path, spec);
    return path;
}

std::unique_ptr<ChildProcess> ConcurrencyTest::ImportInChild(
    const std::string& file, importfixtures::RecordKind kind,
    std::function<void(ChildProcess&, int yieldCount)> onYield) {
    const std::string appFolder = folder.Path();
    // The lambda captures by value because it runs in the child; only an import with no box and no
    // cancel exits with kImportClean.
    return std::make_unique<ChildProcess>([=](ChildProcess& self) {
        importfixtures::HeadlessImport import{.appFolder = appFolder, .file = file, .kind = kind};
        if (onYield) import.onYield = [&](int yieldCount) { onYield(self, yieldCount); };
        const importfixtures::HeadlessResult result = importfixtures::RunHeadlessImport(import);
        for (const ui::ShownBox& box : result.boxes) self.Send("box: " + box.prompt);
        if (result.cancelled) self.Send("cancelled");
        return result.boxes.empty() && !result.cancelled ? kImportClean : kImportShowedBoxes;
    });
}

std::vector<Row> ConcurrencyTest::Rows(const std::string& sql) const {
    // A connection of its own per call: the reads go through the database layer without the
    // program's shared connection.
    const dao::Database db = dao::Workspace().OpenDatabase(DatabasePath());
    dao::Recordset rs = db.OpenRecordset(sql, dao::RecordsetType::Snapshot);
    const std::vector<std::string> names = rs.FieldNames();
    std::vector<Row> rows;
    for (; !rs.Eof(); rs.MoveNext()) {
        Row row;
        for (const std::string& name : names) row[name] = rs.Value(name);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string ConcurrencyTest::IntegrityCheck() const { return RunSqlite("PRAGMA integrity_check"); }

std::string ConcurrencyTest::RunSqlite(const std::string& sql) const {
    // The tool reads the SQL from a file: no quoting of the SQL into a command line.
    const std::string script = folder.WriteFile("script.sql", sql + "\n");
    // stderr is merged into the pipe, so the tool's error text comes back in the answer.
    const std::string command = "sqlite3 '" + DatabasePath() + "' < '" + script + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return "cannot run: " + command;
    std::string answer;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) answer += buffer;
    const int status = ::pclose(pipe);
    while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r')) answer.pop_back();
    // A nonzero status is appended, so a failing tool never reads as a bare answer.
    return status == 0 ? answer : answer + " (sqlite3 status " + std::to_string(status) + ")";
}

long ConcurrencyTest::ExpectWholeCustomers(long first, long count) const {
    using importfixtures::CustomerRecord;
    const auto records = RecordsByKey<CustomerRecord>(first, count, importfixtures::MakeCustomer, &CustomerRecord::Name);
    // Only rows whose Name matches a generated record enter byKey, so addresses and contacts of
    // unknown customers are reported as having no stored owner.
    std::map<long, const CustomerRecord*> byKey;  // the stored customers by InternalCustID
    Problems customers;
    std::set<std::string> seen;
    const std::vector<Row> rows = Rows("SELECT InternalCustID, Name, MailingCity FROM Customers");
    for (const Row& row : rows) {
        const std::string name = Text(row, "Name");
        const auto record = records.find(name);
        if (record == records.end()) {
            customers.Add("a customer not in the files: " + name);
            continue;
        }
        // A duplicate name is reported but still checked, so its other problems show as well.
        if (!seen.insert(name).second) customers.Add("stored twice: " + name);
        if (Text(row, "MailingCity") != record->second.City)
            customers.Add(name + ": MailingCity " + Text(row, "MailingCity") + ", expected " + record->second.City);
        // When a key is reused, emplace keeps the first owner, and the later row's addresses and
        // contacts are judged against it.
        if (!byKey.emplace(row.at("InternalCustID").ToLong(), &record->second).second)
            customers.Add("InternalCustID " + Text(row, "InternalCustID") + " used twice");
    }
    customers.Report("Customers");

    Problems addresses;
    std::map<long, int> addressCount;
    for (const Row& row : Rows("SELECT InternalCustID, Street1, City FROM Addresses")) {
        const long key = row.at("InternalCustID").ToLong();
        const auto owner = byKey.find(key);
        if (owner == byKey.end()) {
            addresses.Add("an address of no stored customer: InternalCustID " + std::to_string(key));
            continue;
        }
        ++addressCount[key];
        const CustomerRecord& c = *owner->second;
        // Street lines are joined after one space each; a Peachtree list's empty second line adds one.
        if (vb::Trim(Text(row, "Street1")) != c.ShipStreet || Text(row, "City") != c.ShipCity)
            addresses.Add(c.Name + ": ship-to " + Text(row, "Street1") + ", " + Text(row, "City") + "; expected " +
                          c.ShipStreet + ", " + c.ShipCity);
    }
    Problems contacts;
    std::map<long, int> contactCount;
    for (const Row& row : Rows("SELECT InternalCustID, Name FROM Contacts")) {
        const long key = row.at("InternalCustID").ToLong();
        const auto owner = byKey.find(key);
        if (owner == byKey.end()) {
            contacts.Add("a contact of no stored customer: InternalCustID " + std::to_string(key));
            continue;
        }
        ++contactCount[key];
        if (Text(row, "Name") != owner->second->Contact)
            contacts.Add(owner->second->Name + ": contact " + Text(row, "Name") + ", expected " + owner->second->Contact);
    }
    // operator[] gives 0 for a customer with no address or contact, so a missing one shows as "0
    // ship-to addresses" or "0 contacts".
    for (const auto& [key, c] : byKey) {
        if (addressCount[key] != 1) addresses.Add(c->Name + ": " + std::to_string(addressCount[key]) + " ship-to addresses");
        if (contactCount[key] != 1) contacts.Add(c->Name + ": " + std::to_string(contactCount[key]) + " contacts");
    }
    addresses.Report("Addresses");
    contacts.Report("Contacts");
    // Counts every Customers row, including unknown and duplicated ones, so the caller's count
    // check also catches extra rows.
    return static_cast<long>(rows.size());
}

long ConcurrencyTest::ExpectWholeProducts(long first, long count) const {
    using importfixtures::ProductRecord;
    // Products are matched by ItemCode, and ProductID is checked for reuse.
    const auto records = RecordsByKey<ProductRecord>(first, count, importfixtures::MakeProduct, &ProductRecord::ItemCode);
    Problems products;
    std::set<std::string> seen;
    std::set<long> keys;
    const std::vector<Row> rows = Rows("SELECT ProductID, ItemCode, T1Price FROM Products");
    for (const Row& row : rows) {
        const std::string code = Text(row, "ItemCode");
        const auto record = records.find(code);
        if (record == records.end()) {
            products.Add("a product not in the files: " + code);
            continue;
        }
        if (!seen.insert(code).second) products.Add("stored twice: " + code);
        if (!keys.insert(row.at("ProductID").ToLong()).second) products.Add("ProductID " + Text(row, "ProductID") + " used twice");
        // Prices are compared as exact doubles.
        if (row.at("T1Price").ToDouble() != record->second.Price.ToDouble())
            products.Add(code + ": T1Price " + Text(row, "T1Price") + ", expected " + record->second.Price.ToString());
    }
    products.Report("Products");
    return static_cast<long>(rows.size());
}

void ConcurrencyTest::ExpectCategoriesOnce() const {
    Problems categories;
    std::set<std::string> seen;
    for (const Row& row : Rows("SELECT Category FROM Categories")) {
        const std::string name = Text(row, "Category");
        // Names are folded to upper case, so names that differ only in case count as one. The
        // first spelling is kept and each later one is reported.
        if (!seen.insert(vb::UCase(name)).second) categories.Add("stored twice: " + name);
    }
    categories.Report("Categories");
}

std::string Text(const Row& row, const std::string& column) {
    const auto found = row.find(column);
    // A missing column gives a marker text rather than throwing, so it surfaces as a mismatch in
    // the failure message.
    if (found == row.end()) return "<no column " + column + ">";
    return found->second.IsNull() ? "<Null>" : found->second.ToString();
}

}  // namespace concurrencytest

// Rows per second for adding customer rows one at a time, each its own commit (WAL, synchronous
// NORMAL), as the import does: through the database layer (open a dynaset on the whole table,
// AddNew, set the fields, Update, Close) and through one raw prepared INSERT on a SQLite connection of
// its own, on an empty table
// and on a table of 1,000,000 rows. The layer must not slow down with the table's size: it never
// reads the table to add a row.
//
// Two orders of the indexed names: ascending, as list exports come sorted by name, and scattered,
// where every insert lands somewhere else in a large index and SQLite's B-tree itself slows down
// (the raw INSERT shows the same drop). The four cases of an order run interleaved in rounds and
// each prints its median round, so that other load on the machine falls on all of them alike.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/dao/dao.h"
#include "raw_sqlite.h"

namespace {

constexpr long kBigTableRows = 1'000'000;
constexpr long kRounds = 11;
constexpr long kRowsPerRound = 2'000;
const vb::Date kSince = vb::Date::FromParts(2024, 3, 7, 14, 5, 9);

struct Order {
    const char* label;
    bool scattered;

    std::string NameOf(long row) const {
        const unsigned long key = scattered ? static_cast<unsigned long>(row) * 2654435761UL % 4294967291UL
                                            : 1'000'000'000UL + static_cast<unsigned long>(row);
        return "Customer " + std::to_string(key);
    }
};

dao::TableDef CustomerTable(const std::string& name) {
    using dao::DataType;
    return {name,
            {{"InternalCustID", DataType::Long, 0, true},
             {"CustomerID", DataType::Text, 15},
             {"Name", DataType::Text, 50},
             {"Balance", DataType::Currency},
             {"Active", DataType::Boolean},
             {"Since", DataType::Date},
             {"Notes", DataType::Memo, 0, false, {}, true}},
            {{"PrimaryKey", "InternalCustID", true, true}, {"CustomerIDIndex", "CustomerID"}, {"NameIndex", "Name"}}};
}

double RowsPerSecond(const std::function<void(long)>& addRow) {
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < kRowsPerRound; ++i) addRow(i);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return kRowsPerRound / elapsed.count();
}

double ThroughLayer(const dao::Database& db, const std::string& table, const Order& order, long firstRow) {
    return RowsPerSecond([&](long i) {
        dao::Recordset rs = db.OpenRecordset("SELECT * FROM " + table);
        rs.AddNew();
        rs.Fields("CustomerID") = std::to_string(firstRow + i);
        rs.Fields("Name") = order.NameOf(firstRow + i);
        rs.Fields("Balance") = vb::Currency::FromScaled(1234500);
        rs.Fields("Active") = true;
        rs.Fields("Since") = kSince;
        rs.Update();
        rs.Close();
    });
}

// A raw prepared statement, numbering the rows itself like a program would.
rawsqlite::Statement RawInsert(rawsqlite::Database& raw, const std::string& table) {
    return raw.Prepare("INSERT INTO \"" + table +
                       "\" (InternalCustID, CustomerID, Name, Balance, Active, Since) VALUES (?, ?, ?, ?, ?, ?)");
}

void InsertRaw(rawsqlite::Statement& insert, const Order& order, long row) {
    insert.Run({std::int64_t{row + 1}, std::to_string(row), order.NameOf(row), 123.45, std::int64_t{-1}, kSince.ToIso()});
}

double ThroughRawSqlite(rawsqlite::Database& raw, const std::string& table, const Order& order, long firstRow) {
    rawsqlite::Statement insert = RawInsert(raw, table);
    return RowsPerSecond([&](long i) { InsertRaw(insert, order, firstRow + i); });
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void Report(const char* what, double rate, double base) {
    std::printf("  %-46s %8.0f rows/s", what, rate);
    if (base > 0) std::printf("  (%.0f%% of the rate at 0 rows)", 100.0 * rate / base);
    std::printf("\n");
}

void Measure(dao::Database& db, const Order& order) {
    const std::string suffix = order.scattered ? "Scattered" : "Ascending";
    const std::string layerEmpty = "LayerEmpty" + suffix, rawEmpty = "RawEmpty" + suffix, big = "Big" + suffix;
    for (const std::string& table : {layerEmpty, rawEmpty, big}) db.AppendTableDef(CustomerTable(table));
    rawsqlite::Database raw(db.Name());
    {
        raw.Exec("BEGIN IMMEDIATE");
        rawsqlite::Statement insert = RawInsert(raw, big);
        for (long i = 0; i < kBigTableRows; ++i) InsertRaw(insert, order, i);
        raw.Exec("COMMIT");
    }
    raw.Exec("PRAGMA wal_checkpoint(TRUNCATE)");

    std::vector<double> layerAt0, layerAtBig, rawAt0, rawAtBig;
    for (long round = 0; round < kRounds; ++round) {
        const long first = round * kRowsPerRound;  // the big table takes both writers' rows after its fill
        layerAt0.push_back(ThroughLayer(db, layerEmpty, order, first));
        layerAtBig.push_back(ThroughLayer(db, big, order, kBigTableRows + 2 * first));
        rawAt0.push_back(ThroughRawSqlite(raw, rawEmpty, order, first));
        rawAtBig.push_back(ThroughRawSqlite(raw, big, order, kBigTableRows + 2 * first + kRowsPerRound));
    }
    std::printf("names %s; one commit per row (WAL, synchronous NORMAL); median of %ld rounds of %ld rows:\n",
                order.label, kRounds, kRowsPerRound);
    Report("layer AddNew+Update, table of 0 rows", Median(layerAt0), 0);
    Report("layer AddNew+Update, table of 1,000,000 rows", Median(layerAtBig), Median(layerAt0));
    Report("raw prepared INSERT, table of 0 rows", Median(rawAt0), 0);
    Report("raw prepared INSERT, table of 1,000,000 rows", Median(rawAtBig), Median(rawAt0));
}

}  // namespace

int main() {
    std::string folder = (std::filesystem::temp_directory_path() / "dao_bench_XXXXXX").string();
    if (!mkdtemp(folder.data())) return 1;
    try {
        dao::Workspace ws;
        dao::Database db = ws.CreateDatabase(folder + "/Lumetra.mdb", ";LANGID=0x0409;CP=1252;COUNTRY=0");
        for (const Order& order : {Order{"in ascending order", false}, Order{"scattered", true}}) Measure(db, order);
        db.Close();
    } catch (const vb::Error& error) {
        std::fprintf(stderr, "error %d: %s\n", error.Number(), error.Description().c_str());
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "SQLite: %s\n", error.what());
    }
    std::filesystem::remove_all(folder);
    return 0;
}

// Rows per second for adding customer rows one at a time, each its own commit (WAL, synchronous
// NORMAL), as the import does: through the database layer (open a dynaset on the whole table,
// AddNew, set the fields, Update, Close) and through one raw prepared INSERT, on an empty table
// and on a table of 1,000,000 rows. The layer must not slow down with the table's size: it never
// reads the table to add a row. The four cases run interleaved in rounds, and each prints its
// median round, so that other load on the machine falls on all of them alike.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/dao/connection.h"
#include "platform/dao/dao.h"

namespace {

constexpr long kBigTableRows = 1'000'000;
constexpr long kRounds = 11;
constexpr long kRowsPerRound = 2'000;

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

// Names in a scattered order, so index inserts land all over the index as real imports do.
std::string NameOf(long i) {
    const unsigned long scattered = (static_cast<unsigned long>(i) * 2654435761UL) % 4294967291UL;
    return "Customer " + std::to_string(scattered);
}

const vb::Date kSince = vb::Date::FromParts(2024, 3, 7, 14, 5, 9);

double RowsPerSecond(long rows, const std::function<void(long)>& addRow) {
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < rows; ++i) addRow(i);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return rows / elapsed.count();
}

double ThroughLayer(const dao::Database& db, const std::string& table, long firstRow) {
    return RowsPerSecond(kRowsPerRound, [&](long i) {
        dao::Recordset rs = db.OpenRecordset("SELECT * FROM " + table);
        rs.AddNew();
        rs.Fields("CustomerID") = std::to_string(firstRow + i);
        rs.Fields("Name") = NameOf(firstRow + i);
        rs.Fields("Balance") = vb::Currency::FromScaled(1234500);
        rs.Fields("Active") = true;
        rs.Fields("Since") = kSince;
        rs.Update();
        rs.Close();
    });
}

// The raw prepared statement of the seam, numbering the rows itself like a program would.
std::shared_ptr<dao::Statement> RawInsert(const dao::Database& db, const std::string& table) {
    return db.Conn().Prepare("INSERT INTO \"" + table +
                             "\" (InternalCustID, CustomerID, Name, Balance, Active, Since) VALUES (?, ?, ?, ?, ?, ?)");
}

void InsertRaw(dao::Statement& insert, long row) {
    insert.Run({std::int64_t{row + 1}, std::to_string(row), NameOf(row), 123.45, std::int64_t{-1}, kSince.ToIso()});
}

double ThroughRawSqlite(const dao::Database& db, const std::string& table, long firstRow) {
    const auto insert = RawInsert(db, table);
    return RowsPerSecond(kRowsPerRound, [&](long i) { InsertRaw(*insert, firstRow + i); });
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main() {
    std::string folder = (std::filesystem::temp_directory_path() / "dao_bench_XXXXXX").string();
    if (!mkdtemp(folder.data())) return 1;
    const std::string path = folder + "/Lumetra.mdb";
    {
        dao::Workspace ws;
        dao::Database db = ws.CreateDatabase(path, ";LANGID=0x0409;CP=1252;COUNTRY=0");
        for (const char* table : {"LayerEmpty", "RawEmpty", "Big"}) db.AppendTableDef(CustomerTable(table));

        std::printf("filling Big with %ld rows...\n", kBigTableRows);
        {
            dao::Transaction fill(db);
            const auto insert = RawInsert(db, "Big");
            for (long i = 0; i < kBigTableRows; ++i) InsertRaw(*insert, i);
            fill.Commit();
        }
        db.Conn().ExecScript("PRAGMA wal_checkpoint(TRUNCATE)");

        // Rows of the big table: the fill, then the layer's and the raw inserts of each round.
        std::vector<double> layerEmpty, layerBig, rawEmpty, rawBig;
        for (long round = 0; round < kRounds; ++round) {
            const long first = round * kRowsPerRound;
            layerEmpty.push_back(ThroughLayer(db, "LayerEmpty", first));
            layerBig.push_back(ThroughLayer(db, "Big", kBigTableRows + 2 * first));
            rawEmpty.push_back(ThroughRawSqlite(db, "RawEmpty", first));
            rawBig.push_back(ThroughRawSqlite(db, "Big", kBigTableRows + 2 * first + kRowsPerRound));
        }
        const auto report = [](const char* what, double rate, double base) {
            std::printf("  %-46s %8.0f rows/s", what, rate);
            if (base > 0) std::printf("  (%.0f%% of the rate at 0 rows)", 100.0 * rate / base);
            std::printf("\n");
        };
        std::printf("rows added one commit each (WAL, synchronous NORMAL), median of %ld rounds of %ld rows:\n",
                    kRounds, kRowsPerRound);
        report("layer AddNew+Update, table of 0 rows", Median(layerEmpty), 0);
        report("layer AddNew+Update, table of 1,000,000 rows", Median(layerBig), Median(layerEmpty));
        report("raw prepared INSERT, table of 0 rows", Median(rawEmpty), 0);
        report("raw prepared INSERT, table of 1,000,000 rows", Median(rawBig), Median(rawEmpty));
        db.Close();
    }
    std::filesystem::remove_all(folder);
    return 0;
}

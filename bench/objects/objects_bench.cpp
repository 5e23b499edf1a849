// Ledger entries posted per second through the business objects (number drawn from the entry
// number file, header and lines stored, every line posted into its account, one unit of writes
// per entry), with 2 and with 10 lines, into an empty ledger and into one that already holds
// 1,000,000 lines. The targets are checked at the end:
//   - at least 2,000 two-line entries per second into the empty ledger;
//   - posting costs the same however large the ledger: each rate with 1,000,000 stored lines is
//     at least 80% of the rate into the empty ledger.
//
// Usage: objects_bench [--entries N] [--stored N] [--folder DIR]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "database/connection.h"
#include "database/create_db.h"
#include "objects/ledger/posting.h"
#include "platform/dao/dao.h"
#include "platform/ui/scripted_ui_service.h"
#include "program/state.h"

namespace fs = std::filesystem;

namespace {

constexpr double kMinTwoLineRate = 2000;
constexpr double kMinScalingRatio = 0.80;
constexpr int kAccounts = 20;

struct Options {
    int entries = 4000;
    long stored = 1'000'000;
    fs::path folder;
};

Options ReadOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        if (name == "--entries") options.entries = std::atoi(argv[i + 1]);
        else if (name == "--stored") options.stored = std::atol(argv[i + 1]);
        else if (name == "--folder") options.folder = argv[i + 1];
    }
    if (options.folder.empty()) options.folder = fs::temp_directory_path() / "lumetra-objects-bench";
    return options;
}

std::vector<std::int32_t> AddAccounts()
{
    std::vector<std::int32_t> ids;
    for (int a = 0; a < kAccounts; ++a) {
        dao::Recordset rs = program::gDB.OpenRecordset("SELECT * FROM GLAccts WHERE GLAcctID = -1");
        rs.AddNew();
        ids.push_back(rs.Value("GLAcctID").ToLong());
        rs.Fields("Segment1") = std::to_string(1000 + a);
        rs.Fields("TypicalBal") = static_cast<std::int16_t>(a % 2);
        rs.Fields("AcctType") = std::int16_t{0};
        for (int p = 1; p <= 13; ++p) rs.Fields("Period" + std::to_string(p)) = vb::Currency();
        rs.Fields("PriorYear") = vb::Currency();
        rs.Update();
    }
    return ids;
}

// Stores `count` ledger lines (two per entry) straight through the database layer, as history
// that the postings to come must not slow down.
void StoreHistory(long count, const std::vector<std::int32_t>& accounts)
{
    dao::Transaction transaction(program::gDB);
    for (long line = 0; line < count; line += 2) {
        const std::int32_t entry = static_cast<std::int32_t>(1'000'000 + line / 2);
        program::gDB.Execute("INSERT INTO GLTrxHdr (TrxDate, Period, EntryNum) VALUES ('2025-06-01 00:00:00', 6, ?)", {entry});
        const dao::Recordset header = program::gDB.OpenRecordset("SELECT GLTrxID FROM GLTrxHdr WHERE EntryNum = ?",
                                                                 dao::RecordsetType::Snapshot, {entry});
        const vb::Variant id = header.Value("GLTrxID");
        const std::int32_t account = accounts[static_cast<std::size_t>(line / 2) % accounts.size()];
        program::gDB.Execute("INSERT INTO GLTrxItem (GLTrxID, GLAcctID, Debit, Credit) VALUES (?, ?, 10, 0)", {id, account});
        program::gDB.Execute("INSERT INTO GLTrxItem (GLTrxID, GLAcctID, Debit, Credit) VALUES (?, ?, 0, 10)", {id, account});
    }
    transaction.Commit();
}

// Entries per second of `entries` entries of `lines` lines each.
double PostEntries(int entries, int lines, const std::vector<std::int32_t>& accounts)
{
    const auto start = std::chrono::steady_clock::now();
    for (int e = 0; e < entries; ++e) {
        std::vector<objects::PostingLine> posting;
        for (int l = 0; l < lines; ++l) {
            const auto account = accounts[static_cast<std::size_t>(e + l) % accounts.size()];
            posting.push_back({account, l % 2 == 0, vb::Currency::FromScaled((e % 97 + 1) * 10000)});
        }
        if (!objects::PostEntry("CashAcctTrx ", std::to_string(e), vb::Date::FromParts(2026, 3, 2), posting)) {
            std::fprintf(stderr, "posting failed\n");
            std::exit(2);
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return entries / seconds;
}

}  // namespace

int main(int argc, char** argv)
{
    const Options options = ReadOptions(argc, argv);
    fs::remove_all(options.folder);
    fs::create_directories(options.folder);
    ui::ScriptedUiService quiet([](const std::string& box) { std::fprintf(stderr, "%s\n", box.c_str()); });
    ui::ScopedUi installed(quiet);
    program::gsAppPath = options.folder.string() + "/";
    program::gnNumPeriods = 12;
    program::gdtFiscalStart = vb::Date::FromParts(2026, 1, 1);
    database::OpenMainDB();
    const std::vector<std::int32_t> accounts = AddAccounts();

    const int lineCounts[] = {2, 10};
    double empty[2] = {};
    double large[2] = {};
    for (int i = 0; i < 2; ++i) empty[i] = PostEntries(options.entries, lineCounts[i], accounts);
    std::printf("storing %ld ledger lines of history...\n", options.stored);
    StoreHistory(options.stored, accounts);
    for (int i = 0; i < 2; ++i) large[i] = PostEntries(options.entries, lineCounts[i], accounts);

    bool met = empty[0] >= kMinTwoLineRate;
    std::printf("%-8s %18s %24s %8s\n", "lines", "empty ledger /s", "with stored lines /s", "ratio");
    for (int i = 0; i < 2; ++i) {
        const double ratio = large[i] / empty[i];
        met = met && ratio >= kMinScalingRatio;
        std::printf("%-8d %18.0f %24.0f %7.0f%%\n", lineCounts[i], empty[i], large[i], ratio * 100);
    }
    std::printf("targets (>= %.0f two-line entries/s; >= %.0f%% with stored lines): %s\n", kMinTwoLineRate,
                kMinScalingRatio * 100, met ? "met" : "NOT met");
    database::CloseMainDB();
    fs::remove_all(options.folder);
    return met ? 0 : 1;
}

// Ledger entries posted per second through the business objects (number drawn from the entry
// number file, header and lines stored, every line posted into its account, one unit of writes
// per entry), with 2 and with 10 lines, into an empty ledger and into one that already holds
// 1,000,000 lines. The two ledgers are two databases in two folders, posted to in alternating
// rounds, so that whatever else the machine does weighs on both alike. The targets are checked
// at the end:
//   - at least 2,000 two-line entries per second into the empty ledger;
//   - posting costs the same however large the ledger: each rate with 1,000,000 stored lines is
//     at least 80% of the rate into the empty ledger.
//
// Usage: objects_bench [--entries N] [--stored N] [--folder DIR]   (N entries per ledger and size)
#include <algorithm>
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
    dao::Recordset headers = program::gDB.OpenRecordset("SELECT * FROM GLTrxHdr WHERE GLTrxID = -1");
    for (long line = 0; line < count; line += 2) {
        headers.AddNew();
        const vb::Variant id = headers.Value("GLTrxID");
        headers.Fields("TrxDate") = vb::Date::FromParts(2025, 6, 1);
        headers.Fields("Period") = std::int16_t{6};
        headers.Fields("EntryNum") = static_cast<std::int32_t>(1'000'000 + line / 2);
        headers.Update();
        const std::int32_t account = accounts[static_cast<std::size_t>(line / 2) % accounts.size()];
        program::gDB.Execute("INSERT INTO GLTrxItem (GLTrxID, GLAcctID, Debit, Credit) VALUES (?, ?, 10, 0)", {id, account});
        program::gDB.Execute("INSERT INTO GLTrxItem (GLTrxID, GLAcctID, Debit, Credit) VALUES (?, ?, 0, 10)", {id, account});
    }
    transaction.Commit();
}

// Posts `entries` entries of `lines` lines each; gives the seconds taken.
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
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A ledger in a folder of its own: its database, its accounts and its entry number file.
struct Ledger {
    std::string folder;
    std::vector<std::int32_t> accounts;
    double seconds[2] = {};  // time spent posting entries of 2 and of 10 lines
};

void Use(const Ledger& ledger)
{
    database::CloseMainDB();
    program::gsAppPath = ledger.folder;
    database::OpenMainDB();
}

Ledger MakeLedger(const fs::path& folder, long storedLines)
{
    fs::create_directories(folder);
    Ledger ledger{folder.string() + "/", {}, {}};
    Use(ledger);
    std::FILE* numbers = std::fopen((ledger.folder + "glentnum.txt").c_str(), "w");
    std::fputs("1\r\n", numbers);
    std::fclose(numbers);
    ledger.accounts = AddAccounts();
    if (storedLines > 0) {
        std::printf("storing %ld ledger lines of history...\n", storedLines);
        StoreHistory(storedLines, ledger.accounts);
    }
    PostEntries(1, 2, ledger.accounts);  // the layer's lookup indexes are made here, not in a round
    return ledger;
}

}  // namespace

int main(int argc, char** argv)
{
    const Options options = ReadOptions(argc, argv);
    fs::remove_all(options.folder);
    ui::ScriptedUiService quiet([](const std::string& box) { std::fprintf(stderr, "%s\n", box.c_str()); });
    ui::ScopedUi installed(quiet);
    program::gnNumPeriods = 12;
    program::gdtFiscalStart = vb::Date::FromParts(2026, 1, 1);
    Ledger ledgers[] = {MakeLedger(options.folder / "empty", 0), MakeLedger(options.folder / "large", options.stored)};

    constexpr int kRounds = 8;
    const int lineCounts[] = {2, 10};
    const int perRound = std::max(1, options.entries / kRounds);
    for (int round = 0; round < kRounds; ++round) {
        for (Ledger& ledger : ledgers) {
            Use(ledger);
            for (int i = 0; i < 2; ++i) ledger.seconds[i] += PostEntries(perRound, lineCounts[i], ledger.accounts);
        }
    }

    const int posted = perRound * kRounds;
    bool met = posted / ledgers[0].seconds[0] >= kMinTwoLineRate;
    std::printf("%-8s %18s %24s %8s\n", "lines", "empty ledger /s", "with stored lines /s", "ratio");
    for (int i = 0; i < 2; ++i) {
        const double empty = posted / ledgers[0].seconds[i];
        const double large = posted / ledgers[1].seconds[i];
        met = met && large / empty >= kMinScalingRatio;
        std::printf("%-8d %18.0f %24.0f %7.0f%%\n", lineCounts[i], empty, large, large / empty * 100);
    }
    std::printf("targets (>= %.0f two-line entries/s; >= %.0f%% with stored lines): %s\n", kMinTwoLineRate,
                kMinScalingRatio * 100, met ? "met" : "NOT met");
    database::CloseMainDB();
    fs::remove_all(options.folder);
    return met ? 0 : 1;
}

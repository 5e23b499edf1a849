// Rows per second and peak memory of the import engines, on generated files of customers and of
// products in the three formats (QuickBooks IIF, Peachtree list, mapped comma-delimited), at
// 10,000 and 100,000 rows (and 1,000,000 with --million). Each import runs headless in its own
// child process on a fresh copy of an empty database, through the real engines; the same rows
// inserted straight through SQLite (one prepared statement per table) give two reference rates:
// "raw SQLite" in one transaction, "raw SQLite 30 ms" committing every 30 ms as the import does.
// Every measure is repeated (at least kLeastRuns times, and until kLeastMeasuredSeconds are
// measured when runs last a fraction of a second) and gives its median run. The measures of one
// kind are taken in rounds, one run of each per round, so that the machine's load meets them
// alike; each run starts with the disk idle (what earlier runs and the file generator wrote is
// flushed first) and with its import file in the page cache (read through first), as the raw
// references read no file and the machine may drop the cache of a file left unread between rounds.
// Rates vary with the machine's load, so the targets, checked at the end, are ratios between
// measures of the same run; the reference is raw SQLite with the import's 30 ms commits and the
// database layer's settings and background checkpoints:
//   - at every size, each engine reaches at least 85% of that reference's rate on the same rows;
//   - its rate at the largest size over its rate at the smallest (1,000,000 and 10,000 rows with
//     --million) is at least 90% of the same ratio of that reference: SQLite itself slows as the
//     table grows, and an engine may not slow much more;
//   - at every size, each engine reaches at least 65% of raw SQLite in one transaction;
//   - peak memory stays under 200 MB at every size;
//   - through the main window (shown on Qt's offscreen platform without a display, labels and
//     yields as the user gets them) an IIF or Peachtree import keeps at least 80% of its headless
//     rate from 100,000 rows on; a run of fewer rows lasts under 0.1 s, and its figure is printed
//     with no target.
//
// Usage: import_bench [--million] [--sizes N,N,...] [--kind customers|products]
//                     [--engine IIF|Peachtree|'mapped CSV'|'raw SQLite'|'raw SQLite 30 ms'|
//                               'IIF window'|'Peachtree window']
//                     [--folder DIR]
// (--kind and --engine run only those measures, to profile one engine with perf.)
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "database/connection.h"
#include "fixture_files.h"
#include "headless_import.h"
#include "import/import_run.h"
#include "platform/dao/dao.h"
#include "platform/ui/scripted_ui_service.h"
#include "raw_insert.h"
#include "window_import.h"

namespace fs = std::filesystem;
using namespace importfixtures;

namespace {

constexpr const char* kRawOne = "raw SQLite";
constexpr const char* kRawBatched = "raw SQLite 30 ms";
constexpr double kLeastOfRawBatched = 0.85;  // rate against raw SQLite with the import's commits
constexpr double kLeastOfRawScaling = 0.90;  // scaling against that reference's own scaling
constexpr double kLeastOfRawOne = 0.65;      // rate against raw SQLite in one transaction
constexpr double kMaxPeakMb = 200;
constexpr const char* kWindowSuffix = " window";
constexpr double kLeastOfHeadless = 0.80;  // rate through the main window against the headless rate
constexpr long kWindowTargetFrom = 100'000;  // smaller window runs are too short to compare
constexpr int kLeastRuns = 5;
constexpr int kMostRuns = 15;
constexpr double kLeastMeasuredSeconds = 2;

struct Options {
    std::vector<long> sizes{10'000, 100'000};
    std::string onlyKind;    // "customers" or "products"; empty: both
    std::string onlyEngine;  // one engine or reference; empty: all
    fs::path folder;
    bool keepFolder = false;
};

struct Measure {
    Measure(RecordKind k, std::string e, long r) : kind(k), engine(std::move(e)), rows(r) {}

    RecordKind kind;
    std::string engine;  // "IIF", "Peachtree", "mapped CSV", a raw reference, or a window import
    long rows;
    double seconds = 0;
    double peakMb = 0;
    long stored = 0;      // rows of the main table after the run
    long attached = 0;    // Addresses and Contacts rows (customers), 2 per customer when whole
    long boxes = 0;       // message boxes the user would have seen
    std::string firstBox;
    bool failed = false;
    int runs = 1;

    double RowsPerSecond() const { return seconds > 0 ? rows / seconds : 0; }
};

const char* KindName(RecordKind kind) { return kind == RecordKind::Customers ? "customers" : "products"; }

const char* EngineName(FileFormat format) {
    switch (format) {
    case FileFormat::Iif: return "IIF";
    case FileFormat::Peachtree: return "Peachtree";
    case FileFormat::Mapped: return "mapped CSV";
    }
    return "";
}

double ParentRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

long CountRows(const dao::Database& db, const std::string& table) {
    return db.OpenRecordset("SELECT COUNT(*) AS N FROM " + table, dao::RecordsetType::Snapshot).Value("N").ToLong();
}

// The child's report: one line of figures, then the first message box on a line of its own.
std::string ReportOf(double seconds, const std::string& databasePath, RecordKind kind,
                     const std::vector<ui::ShownBox>& boxes) {
    const dao::Database db = dao::Workspace().OpenDatabase(databasePath);
    const bool customers = kind == RecordKind::Customers;
    const long stored = CountRows(db, customers ? "Customers" : "Products");
    const long attached = customers ? CountRows(db, "Addresses") + CountRows(db, "Contacts") : 0;
    std::ostringstream report;
    report << seconds << ' ' << stored << ' ' << attached << ' ' << boxes.size() << '\n'
           << (boxes.empty() ? std::string() : boxes.front().prompt);
    return report.str();
}

// Reads the whole file, so that a run that follows finds it in the page cache.
void ReadThrough(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> block(1 << 20);
    while (in.read(block.data(), static_cast<std::streamsize>(block.size()))) {
    }
}

// Runs `body` (which gives the child's report) in a child process and reads the figures back.
template <typename Body>
void RunMeasured(Measure& m, Body body) {
    // Write-back of a generated file or of an earlier run's database would compete with this run's
    // own writes.
    ::sync();
    ChildProcess child([&](ChildProcess& self) {
        self.Send(body());
        return 0;
    });
    const ChildOutcome& outcome = child.Wait();
    std::istringstream report(outcome.report);
    report >> m.seconds >> m.stored >> m.attached >> m.boxes;
    report.ignore(1);
    std::getline(report, m.firstBox);
    m.peakMb = outcome.maxRssKb / 1024.0;
    m.failed = outcome.exitCode != 0 || !report;
    if (outcome.exitCode != 0) {
        m.firstBox = "child ended with status " + std::to_string(outcome.exitCode) + " signal " +
                     std::to_string(outcome.signal);
    }
}

// One measure taken again and again: its runs so far.
struct RepeatedMeasure {
    explicit RepeatedMeasure(std::function<Measure()> once) : measureOnce(std::move(once)) {}

    std::function<Measure()> measureOnce;
    std::vector<Measure> runs;
    double measured = 0;  // seconds of all runs

    bool WantsMore() const {
        if (runs.empty()) return true;
        if (runs.back().failed) return false;
        return runs.size() < kLeastRuns || (measured < kLeastMeasuredSeconds && runs.size() < kMostRuns);
    }
    // The median run, with the highest peak memory of all runs; a failed run when any failed.
    Measure Median() const {
        std::vector<Measure> sorted = runs;
        std::sort(sorted.begin(), sorted.end(),
                  [](const Measure& a, const Measure& b) { return a.RowsPerSecond() < b.RowsPerSecond(); });
        Measure median = sorted[sorted.size() / 2];
        for (const Measure& run : sorted) {
            median.peakMb = std::max(median.peakMb, run.peakMb);
            if (run.failed) median = run;
        }
        median.runs = static_cast<int>(sorted.size());
        return median;
    }
};

// Takes the measures in rounds, one run of each measure that wants more per round, so that a
// change in the machine's load meets every engine, reference and size alike; gives their medians.
std::vector<Measure> InRounds(std::vector<RepeatedMeasure> measures) {
    for (bool more = true; more;) {
        more = false;
        for (RepeatedMeasure& m : measures) {
            if (!m.WantsMore()) continue;
            m.runs.push_back(m.measureOnce());
            m.measured += m.runs.back().seconds;
            more = true;
        }
    }
    std::vector<Measure> medians;
    for (const RepeatedMeasure& m : measures) medians.push_back(m.Median());
    return medians;
}

class Bench {
public:
    explicit Bench(const Options& options) : m_options(options), m_template(options.folder / "template") {
        fs::create_directories(m_template);
        // The empty database is made once, in a child, and copied for every run.
        ChildProcess child([&](ChildProcess&) {
            ui::ScriptedUiService service([](const std::string&) {});
            const ui::ScopedUi installed(service);
            program::gsAppPath = m_template.string() + "/";
            database::OpenMainDB();
            database::CloseMainDB();
            return 0;
        });
        if (child.Wait().exitCode != 0) throw std::runtime_error("cannot create the template database");
    }

    // The import of a generated file, headless or through the main window.
    Measure Import(FileFormat format, RecordKind kind, long rows, bool throughWindow = false) {
        const FileSpec spec{format, kind, rows, 1};
        const fs::path file = m_options.folder / FileNameOf(spec);
        if (!fs::exists(file)) {
            // Written under another name first: a benchmark stopped meanwhile leaves no part of a
            // file for the next one to take for whole.
            fs::path part = file;
            part += ".part";
            WriteImportFile(part.string(), spec);
            fs::rename(part, file);
        }
        ReadThrough(file);
        const fs::path runFolder = FreshDatabaseFolder();
        Measure m(kind, std::string(EngineName(format)) + (throughWindow ? kWindowSuffix : ""), rows);
        RunMeasured(m, [&] {
            const HeadlessImport import{.appFolder = runFolder.string() + "/", .file = file.string(), .kind = kind};
            const HeadlessResult result = throughWindow ? RunWindowImport(import) : RunHeadlessImport(import);
            return ReportOf(result.seconds, (runFolder / database::kMainDBFileName).string(), kind, result.boxes);
        });
        fs::remove_all(runFolder);
        return m;
    }

    // The same rows inserted straight through SQLite, in one transaction or with the import's
    // commits.
    Measure Raw(RecordKind kind, long rows, bool batched) {
        const fs::path runFolder = FreshDatabaseFolder();
        const std::string databasePath = (runFolder / database::kMainDBFileName).string();
        Measure m(kind, batched ? kRawBatched : kRawOne, rows);
        RunMeasured(m, [&] {
            const auto start = std::chrono::steady_clock::now();
            InsertRawRows(databasePath, kind, 1, rows,
                          batched ? importer::kRecordBatchSpan : std::chrono::milliseconds{0});
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            return ReportOf(seconds, databasePath, kind, {});
        });
        fs::remove_all(runFolder);
        return m;
    }

private:
    fs::path FreshDatabaseFolder() {
        const fs::path folder = m_options.folder / ("run-" + std::to_string(++m_runs));
        fs::remove_all(folder);  // left by an earlier benchmark that was stopped
        fs::create_directories(folder);
        fs::copy_file(m_template / database::kMainDBFileName, folder / database::kMainDBFileName);
        return folder;
    }

    const Options& m_options;
    fs::path m_template;
    int m_runs = 0;
};

void PrintMeasure(const Measure& m) {
    std::printf("%-10s %-16s %9ld %4d %9.2f %10.0f %9.1f %9ld %9ld %6ld  %s\n", KindName(m.kind), m.engine.c_str(),
                m.rows, m.runs, m.seconds, m.RowsPerSecond(), m.peakMb, m.stored, m.attached, m.boxes,
                m.firstBox.substr(0, 60).c_str());
    std::fflush(stdout);
}

// The measures of one run, by kind, engine and size.
class Results {
public:
    explicit Results(const std::vector<Measure>& measures) {
        for (const Measure& m : measures) m_measures[{m.kind, m.engine}][m.rows] = &m;
    }

    const Measure* Find(RecordKind kind, const std::string& engine, long rows) const {
        const auto engineFound = m_measures.find({kind, engine});
        if (engineFound == m_measures.end()) return nullptr;
        const auto found = engineFound->second.find(rows);
        return found == engineFound->second.end() ? nullptr : found->second;
    }

    // Rate at `rows` over rate at `smallest`; none when either is missing.
    std::optional<double> Scaling(RecordKind kind, const std::string& engine, long rows, long smallest) const {
        const Measure* large = Find(kind, engine, rows);
        const Measure* small = Find(kind, engine, smallest);
        if (!large || !small || small->RowsPerSecond() <= 0) return std::nullopt;
        return large->RowsPerSecond() / small->RowsPerSecond();
    }

private:
    std::map<std::pair<RecordKind, std::string>, std::map<long, const Measure*>> m_measures;
};

// Checks the targets and prints one line per check; gives the number of checks missed.
class TargetCheck {
public:
    TargetCheck(const std::vector<Measure>& measures, const Options& options)
        : m_measures(measures), m_results(measures), m_smallest(options.sizes.front()),
          m_largest(*std::max_element(options.sizes.begin(), options.sizes.end())) {}

    // Targets not checked because a measure to compare with was not taken (--kind or --engine).
    int Unchecked() const { return m_unchecked; }

    int Run() {
        for (const Measure& m : m_measures) {
            CheckWhole(m);
            Verdict(m.peakMb < kMaxPeakMb, Subject(m) + " " + std::to_string(m.rows) + ": peak memory " +
                                               Megabytes(m.peakMb) + " (target < " + Megabytes(kMaxPeakMb) + ")");
            if (m.engine.starts_with(kRawOne)) {
                PrintReferenceScaling(m);
            } else if (m.engine.ends_with(kWindowSuffix)) {
                CheckWindow(m);
            } else {
                CheckAgainst(m, kRawBatched, kLeastOfRawBatched);
                CheckAgainst(m, kRawOne, kLeastOfRawOne);
                CheckScaling(m);
            }
        }
        return m_missed;
    }

private:
    static std::string Subject(const Measure& m) { return std::string(KindName(m.kind)) + " " + m.engine; }
    static std::string Megabytes(double value) {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f MB", value);
        return text;
    }
    // One decimal, so that a ratio just below its target does not print as the target itself.
    static std::string Percent(double ratio) {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f%%", ratio * 100);
        return text;
    }

    void Verdict(bool ok, const std::string& text) {
        std::printf("  %-6s %s\n", ok ? "OK" : "MISSED", text.c_str());
        if (!ok) ++m_missed;
    }
    void NoteUnchecked() { ++m_unchecked; }
    static void Info(const std::string& text) { std::printf("  %-6s %s\n", "info", text.c_str()); }

    void CheckWhole(const Measure& m) {
        const bool whole = !m.failed && m.stored == m.rows && (m.kind == RecordKind::Products || m.attached == 2 * m.rows);
        Verdict(whole && m.boxes == 0, Subject(m) + " " + std::to_string(m.rows) + ": every row stored, no message box (" +
                                           std::to_string(m.stored) + " stored, " + std::to_string(m.boxes) + " boxes)");
    }

    // The references have no targets: their scaling is what the database itself keeps.
    void PrintReferenceScaling(const Measure& m) {
        if (m.rows == m_smallest) return;
        if (const auto scaling = m_results.Scaling(m.kind, m.engine, m.rows, m_smallest))
            Info(Subject(m) + ": rate at " + std::to_string(m.rows) + " is " + Percent(*scaling) + " of its rate at " +
                   std::to_string(m_smallest) + " (reference, no target)");
    }

    void CheckAgainst(const Measure& m, const char* reference, double least) {
        const Measure* raw = m_results.Find(m.kind, reference, m.rows);
        if (!raw || raw->RowsPerSecond() <= 0) return NoteUnchecked();
        const double ratio = m.RowsPerSecond() / raw->RowsPerSecond();
        Verdict(ratio >= least, Subject(m) + " " + std::to_string(m.rows) + ": " + Percent(ratio) + " of " + reference +
                                    " (target >= " + Percent(least) + ")");
    }

    // From the smallest to the largest size, the engine keeps at least 90% of the scaling that
    // raw SQLite with the same commits keeps.
    void CheckScaling(const Measure& m) {
        if (m.rows != m_largest || m_largest == m_smallest) return;
        const auto scaling = m_results.Scaling(m.kind, m.engine, m.rows, m_smallest);
        const auto reference = m_results.Scaling(m.kind, kRawBatched, m.rows, m_smallest);
        if (!scaling || !reference) return NoteUnchecked();
        const double ratio = *scaling / *reference;
        Verdict(ratio >= kLeastOfRawScaling,
                Subject(m) + ": rate at " + std::to_string(m.rows) + " is " + Percent(*scaling) + " of its rate at " +
                    std::to_string(m_smallest) + ", against " + Percent(*reference) + " for " + kRawBatched + ": " +
                    Percent(ratio) + " of that (target >= " + Percent(kLeastOfRawScaling) + ")");
    }

    void CheckWindow(const Measure& m) {
        const Measure* headless =
            m_results.Find(m.kind, m.engine.substr(0, m.engine.size() - std::strlen(kWindowSuffix)), m.rows);
        if (!headless || headless->RowsPerSecond() <= 0) return NoteUnchecked();
        const double ratio = m.RowsPerSecond() / headless->RowsPerSecond();
        const std::string text = Subject(m) + " " + std::to_string(m.rows) + ": " + Percent(ratio) + " of the headless rate";
        if (m.rows < kWindowTargetFrom)
            Info(text + " (too short a run to compare, no target)");
        else
            Verdict(ratio >= kLeastOfHeadless, text + " (target >= " + Percent(kLeastOfHeadless) + ")");
    }

    const std::vector<Measure>& m_measures;
    Results m_results;
    long m_smallest;
    long m_largest;
    int m_missed = 0;
    int m_unchecked = 0;
};

std::vector<long> ParseSizes(const std::string& text) {
    std::vector<long> sizes;
    std::istringstream in(text);
    for (std::string item; std::getline(in, item, ',');) sizes.push_back(std::stol(item));
    return sizes;
}

Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--million") {
            options.sizes.push_back(1'000'000);
        } else if (arg == "--sizes" && i + 1 < argc) {
            options.sizes = ParseSizes(argv[++i]);
        } else if (arg == "--kind" && i + 1 < argc) {
            options.onlyKind = argv[++i];
        } else if (arg == "--engine" && i + 1 < argc) {
            options.onlyEngine = argv[++i];
        } else if (arg == "--folder" && i + 1 < argc) {
            options.folder = argv[++i];
            options.keepFolder = true;
        } else {
            std::fprintf(stderr, "usage: import_bench [--million] [--sizes N,N,...] [--kind customers|products]\n"
                                 "                    [--engine IIF|Peachtree|'mapped CSV'|'raw SQLite'|'raw SQLite 30 ms'|\n"
                                 "                     'IIF window'|'Peachtree window'] [--folder DIR]\n");
            std::exit(2);
        }
    }
    if (options.sizes.empty()) {
        std::fprintf(stderr, "import_bench: no sizes\n");
        std::exit(2);
    }
    if (options.folder.empty()) {
        std::string pattern = (fs::temp_directory_path() / "import-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder " + pattern);
        options.folder = pattern;
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = ParseOptions(argc, argv);
    int missed = 0;
    try {
        Bench bench(options);
        std::printf("Import benchmark: each run in its own process on a fresh empty database (%s)\n",
                    options.folder.c_str());
        std::printf("parent process peak memory before the runs: %.1f MB (included in each child's peak)\n\n",
                    ParentRssMb());
        std::printf("%-10s %-16s %9s %4s %9s %10s %9s %9s %9s %6s  %s\n", "kind", "engine", "rows", "runs", "seconds", "rows/s",
                    "peak MB", "stored", "attached", "boxes", "first box");
        std::vector<Measure> measures;
        const auto wanted = [&](RecordKind kind, const std::string& engine) {
            return (options.onlyKind.empty() || options.onlyKind == KindName(kind)) &&
                   (options.onlyEngine.empty() || options.onlyEngine == engine);
        };
        for (const RecordKind kind : {RecordKind::Customers, RecordKind::Products}) {
            std::vector<RepeatedMeasure> ofKind;
            const auto add = [&](const std::string& engine, std::function<Measure()> measureOnce) {
                if (wanted(kind, engine)) ofKind.emplace_back(std::move(measureOnce));
            };
            for (const long rows : options.sizes) {
                for (const FileFormat format : {FileFormat::Iif, FileFormat::Peachtree, FileFormat::Mapped})
                    add(EngineName(format), [&bench, format, kind, rows] { return bench.Import(format, kind, rows); });
                for (const bool batched : {false, true})
                    add(batched ? kRawBatched : kRawOne,
                        [&bench, kind, rows, batched] { return bench.Raw(kind, rows, batched); });
                // The mapped file needs the user at the mapping dialog: through the window, the
                // two formats that import without it.
                for (const FileFormat format : {FileFormat::Iif, FileFormat::Peachtree})
                    add(std::string(EngineName(format)) + kWindowSuffix,
                        [&bench, format, kind, rows] { return bench.Import(format, kind, rows, true); });
            }
            for (const Measure& m : InRounds(std::move(ofKind))) PrintMeasure(measures.emplace_back(m));
        }
        std::printf("\n(attached: Addresses and Contacts rows, two per customer when every record is whole)\n\nTargets:\n");
        TargetCheck check(measures, options);
        missed = check.Run();
        if (missed > 0)
            std::printf("\nSome targets are missed.\n");
        else if (check.Unchecked() > 0)
            std::printf("\nNo target is missed, but %d could not be checked: their measures to compare with were "
                        "not taken.\n", check.Unchecked());
        else
            std::printf("\nAll targets hold.\n");
        missed += check.Unchecked();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "import_bench: %s\n", e.what());
        missed = 1;
    }
    if (!options.keepFolder) fs::remove_all(options.folder);
    return missed == 0 ? 0 : 1;
}

#include "database/create_db.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <random>
#include <sstream>
#include <utility>

#include "database/connection.h"
#include "platform/dao/engine_errors.h"
#include "platform/ui/ui_service.h"
#include "platform/vb/error.h"
#include "platform/vb/file.h"
#include "program/error_handler.h"
#include "program/ini_file.h"

namespace database {

namespace {

std::function<void(const TableSpec&)>& BeforeCreatorHook() {
    static std::function<void(const TableSpec&)> hook;
    return hook;
}

// Runs one step of a creator. The standard creator runs it plainly; the reporting handler
// catches what the step raises.
using StepRunner = std::function<void(const std::function<void()>&)>;

void RunPlainly(const std::function<void()>& step) { step(); }

// The handler of a creator that reports its errors and goes on with the next step. A locked row
// is saved again, at most kMaxLockRetries times in the creator's whole run.
class ReportingHandler {
public:
    void operator()(const std::function<void()>& step) {
        try {
            program::RetryWhileLocked(m_lockRetries, step);
        } catch (const vb::Error& error) {
            if (error.Number() != vb::kErrInvalidUseOfNull) program::ShowError(error);
        }
    }

private:
    program::LockRetryBudget m_lockRetries;  // counts over the whole run of the creator
};

void IgnoringErrors(const std::function<void()>& step) {
    try {
        step();
    } catch (const vb::Error&) {
        // The caller goes on as if the step had succeeded.
    }
}

std::string SelectAll(const TableSpec& spec) { return "SELECT * FROM " + spec.def.Name; }

// Whether the table of `spec` can be opened in gDB; any error counts as a missing table.
bool TableOpens(const TableSpec& spec) {
    try {
        dao::Recordset rs = program::gDB.OpenRecordset(SelectAll(spec), dao::RecordsetType::Dynaset);
        IgnoringErrors([&] { rs.Close(); });
        return true;
    } catch (const vb::Error&) {
        return false;
    }
}

void AddSeedRows(const TableSpec& spec, const StepRunner& run) {
    if (spec.seedRows.empty()) return;
    std::optional<dao::Recordset> rs;
    run([&] { rs = program::gDB.OpenRecordset(SelectAll(spec), dao::RecordsetType::Dynaset); });
    if (!rs) return;
    for (const SeedRow& row : spec.seedRows) {
        run([&] { rs->AddNew(); });
        for (const auto& column : row) run([&] { rs->Fields(column.first) = column.second; });
        run([&] { rs->Update(); });
    }
    run([&] { rs->Close(); });
}

// Appends the definition, adds the seed rows and closes the connection unless it is to stay open.
void BuildTable(const TableSpec& spec, bool keepOpen, const StepRunner& run) {
    run([&] { program::gDB.AppendTableDef(spec.def); });
    AddSeedRows(spec, run);
    if (!keepOpen) run(CloseMainDB);
}

void RunCreator(const TableSpec& spec, const std::optional<vb::Variant>& vKeepOpen) {
    const bool keepOpen = vKeepOpen.has_value();
    switch (spec.creator) {
        case CreatorKind::Standard:
            if (program::gbDBOpen == 0) OpenMainDB();
            BuildTable(spec, keepOpen, RunPlainly);
            return;
        case CreatorKind::ReportsErrors: {
            if (program::gbDBOpen == 0) OpenMainDB();
            ReportingHandler handler;
            BuildTable(spec, keepOpen, std::ref(handler));
            return;
        }
        case CreatorKind::OnlyWhenMissing:
            IgnoringErrors([] {
                if (program::gbDBOpen == 0) OpenMainDB();
            });
            if (TableOpens(spec)) {
                if (!keepOpen) IgnoringErrors(CloseMainDB);
                return;
            }
            BuildTable(spec, keepOpen, RunPlainly);
            return;
    }
}

// A name beside `path` that no other process picks: the process number and a random tag.
std::string TemporaryName(const std::string& path) {
    std::ostringstream name;
    name << path << '.' << getpid() << '-' << std::hex << std::random_device{}() << ".tmp";
    return name.str();
}

// Gives `from` the name `to` unless a file of that name exists; false when one does. Where the
// file system cannot rename without replacing, a hard link to the free name does it.
bool RenameWithoutReplacing(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno == EEXIST) return false;
    if (errno != EINVAL && errno != ENOSYS) vb::Raise(vb::kErrPathFileAccess);
    if (::link(from.c_str(), to.c_str()) != 0) {
        if (errno == EEXIST) return false;
        vb::Raise(vb::kErrPathFileAccess);
    }
    ::unlink(from.c_str());
    return true;
}

// The new database and settings file under temporary names beside their final ones, until
// Publish puts them in place. A creation that ends without publishing closes the connection and
// leaves no file behind.
class NewDatabaseFiles {
public:
    NewDatabaseFiles(std::string databasePath, std::string iniPath)
        : m_databasePath(std::move(databasePath)),
          m_iniPath(std::move(iniPath)),
          m_tempDatabasePath(TemporaryName(m_databasePath)),
          m_tempIniPath(TemporaryName(m_iniPath)) {}

    ~NewDatabaseFiles() {
        if (m_created && !m_published && program::gbDBOpen != 0) {
            try {
                program::gDB.Close();
            } catch (...) {
                // The file is deleted below in any case.
            }
            program::gbDBOpen = 0;
        }
        std::error_code ignored;
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            std::filesystem::remove(m_tempDatabasePath + suffix, ignored);
        std::filesystem::remove(m_tempIniPath, ignored);
    }

    NewDatabaseFiles(const NewDatabaseFiles&) = delete;
    NewDatabaseFiles& operator=(const NewDatabaseFiles&) = delete;

    // Creates the database file under its temporary name as the open connection gDB. A folder
    // where no file can be made raises 75 naming the folder (the temporary name is ours alone).
    void CreateDatabase() {
        try {
            program::gDB = program::gWS.CreateDatabase(m_tempDatabasePath, kNewDatabaseLocale);
        } catch (const vb::Error& error) {
            if (error.Number() == vb::kErrRecordLocked) throw;
            const std::filesystem::path path(m_databasePath);
            vb::Raise(vb::kErrPathFileAccess, "The database " + path.filename().string() +
                                                  " could not be created in the folder " +
                                                  path.parent_path().string() + ".");
        }
        program::gbDBOpen = -1;
        m_created = true;
    }

    const std::string& TempIniPath() const { return m_tempIniPath; }

    // Gives the database its final name unless a file of that name appeared meanwhile (another
    // process created it: that one is kept, and ours is dropped with its settings file).
    void Publish() {
        if (!RenameWithoutReplacing(m_tempDatabasePath, m_databasePath)) return;
        m_published = true;
        std::error_code error;
        std::filesystem::rename(m_tempIniPath, m_iniPath, error);
        if (error) vb::Raise(vb::kErrPathFileAccess);
    }

private:
    std::string m_databasePath;
    std::string m_iniPath;
    std::string m_tempDatabasePath;
    std::string m_tempIniPath;
    bool m_created = false;
    bool m_published = false;
};

}  // namespace

std::vector<TableSpec> AllTableSpecs() {
    std::vector<TableSpec> specs = CoreTables();
    for (auto group : {SalesTables, ServiceTables}) {
        std::vector<TableSpec> more = group();
        std::move(more.begin(), more.end(), std::back_inserter(specs));
    }
    std::ranges::sort(specs, {}, &TableSpec::position);
    return specs;
}

void CreateTable(std::string_view tableName, const std::optional<vb::Variant>& vKeepOpen) {
    for (const TableSpec& spec : AllTableSpecs()) {
        if (spec.def.Name == tableName) return RunCreator(spec, vKeepOpen);
    }
    dao::RaiseEngine(vb::kErrItemNotFound, tableName);
}

// The keep-open argument CreateMainDB gives every creator. A constant of the program: built and
// destroyed once, not in the creation itself.
const std::optional<vb::Variant> kKeepOpen = vb::Variant(std::int16_t{1});

void CreateMainDB() {
    const std::string databasePath = MainDBPath();
    if (vb::FileExists(databasePath)) dao::RaiseEngine(vb::kErrDatabaseExists, databasePath);
    NewDatabaseFiles files(databasePath, program::gsAppPath + program::kIniFileName);
    files.CreateDatabase();

    for (const TableSpec& spec : AllTableSpecs()) {
        if (BeforeCreatorHook()) BeforeCreatorHook()(spec);
        RunCreator(spec, kKeepOpen);
        ui::Ui().DoEvents();
    }
    if (program::gbDBOpen != 0) CloseMainDB();
    program::SaveIniFile(files.TempIniPath());
    files.Publish();
}

namespace testing {
ScopedBeforeCreator::ScopedBeforeCreator(std::function<void(const TableSpec&)> hook)
    : m_previous(std::exchange(BeforeCreatorHook(), std::move(hook))) {}

ScopedBeforeCreator::~ScopedBeforeCreator() { BeforeCreatorHook() = std::move(m_previous); }
}  // namespace testing

}  // namespace database

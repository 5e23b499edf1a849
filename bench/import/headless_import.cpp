/*
 * Runs one import file through the engine picked by the file's last three letters, with the user
 * and the labels replaced by objects that forward to the caller's callbacks. The process-wide
 * importer globals are reset, then given the app folder, file name and a free file number before
 * any engine starts. For a file that is neither IIF nor CSV, GeneratedFileMapping fills the field
 * links and flags that the delimited engine reads. Timing covers only the engine call, and files
 * and the database are closed after the boxes are copied out.
 */
#include "headless_import.h"

#include <chrono>

#include "database/connection.h"
#include "import/csv_import.h"
#include "import/delimited_import.h"
#include "import/iif_import.h"
#include "import/import_state.h"
#include "platform/vb/file.h"
#include "platform/vb/text.h"

namespace importfixtures {

namespace {

// The user in front of the screen: reads every box and answers so that the import goes on (OK,
// or No to a question such as the cancel question), and leaves the window alone.
class UserAtTheScreen final : public ui::UiService {
public:
    explicit UserAtTheScreen(const HeadlessImport& import) : m_import(import) {}

    ui::MsgResult MsgBox(const std::string& prompt, ui::MsgStyle style, const std::string& title) override {
        m_shown.push_back({prompt, style, title});
        if (m_import.onBox) m_import.onBox(m_shown.back());
        // A Yes/No question gets No and every other style gets Ok, so a cancel question never
        // stops the run.
        return style == ui::MsgStyle::YesNo ? ui::MsgResult::No : ui::MsgResult::Ok;
    }
    void DoEvents() override {
        // Pre-increment, so the first yield reports 1.
        if (m_import.onYield) m_import.onYield(++m_yields);
    }
    // RunHeadlessImport catches this and reports the run as cancelled.
    [[noreturn]] void EndProgram() override { throw ui::ProgramEnded{}; }

    const std::vector<ui::ShownBox>& Shown() const { return m_shown; }

private:
    const HeadlessImport& m_import;
    std::vector<ui::ShownBox> m_shown;
    int m_yields = 0;
};

// Labels nobody sees, which tell the import's onRecord when a record begins.
class RecordLabels final : public importer::ImportLabels {
public:
    explicit RecordLabels(const HeadlessImport& import) : m_import(import) {}
    void SetProgName(const std::string&) override {}
    void SetProgVer(const std::string&) override {}
    void SetDataType(const std::string&) override {
        // The engine names the record's kind as each record begins, so this setter alone triggers
        // onRecord.
        if (m_import.onRecord) m_import.onRecord();
    }
    void SetDataID(const std::string&) override {}

private:
    const HeadlessImport& m_import;
};

}  // namespace

std::optional<importer::MappedDataType> GeneratedFileMapping::Show() {
    // Slot 0 stays empty, so the links start at index 1: five links give six entries and
    // gnFieldCount 5.
    importer::gasFieldLinks.assign(1, "");
    for (const std::string& link : MappedLinks(m_kind)) importer::gasFieldLinks.push_back(link);
    importer::gnFieldCount = static_cast<std::int16_t>(importer::gasFieldLinks.size() - 1);
    importer::gbHasHeader = kMappedFilesHaveHeader;
    importer::gbServiceParts = false;
    importer::gbAbort = false;
    return m_kind == RecordKind::Customers ? importer::MappedDataType::Customers : importer::MappedDataType::Products;
}

HeadlessResult RunHeadlessImport(const HeadlessImport& import) {
    HeadlessResult result;
    UserAtTheScreen user(import);
    const ui::ScopedUi installed(user);

    importer::ResetImportState();
    program::gsAppPath = import.appFolder;
    importer::gsFileName = import.file;
    importer::giFileNum = static_cast<std::int16_t>(vb::FreeFile());
    RecordLabels labels(import);
    GeneratedFileMapping mapping(import.kind);

    // Upper-casing makes "a.iif" give "IIF"; a name shorter than three characters gives "" and
    // takes the mapped branch.
    const std::string extension = vb::UCase(import.file.size() >= 3 ? import.file.substr(import.file.size() - 3) : "");
    const auto start = std::chrono::steady_clock::now();
    try {
        if (extension == "IIF") {
            importer::ImportIIF(labels);
        } else if (extension == "CSV") {
            importer::ImportCSV(labels, mapping);
        } else if (const auto type = mapping.Show()) {
            importer::ImportDelimited(*type, labels);
        }
    } catch (const ui::ProgramEnded&) {
        result.cancelled = true;
    }
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // An engine that sets gbAbort without ending the program also counts as cancelled.
    result.cancelled = result.cancelled || importer::gbAbort;
    result.boxes = user.Shown();

    vb::CloseAll();
    database::CloseMainDB();
    return result;
}

}  // namespace importfixtures

// One import file run as the Start button runs it, through the real engines and without a
// window: the file's last three letters choose the engine (IIF, CSV, or a mapped file), the
// mapping dialog is answered as the user would answer it for a generated file, the labels go
// nowhere, and a stand-in for the user records every message box and answers OK, or No to a
// question, as a user who wants the import to go on.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "fixture_files.h"
#include "import/import_view.h"
#include "platform/ui/scripted_ui_service.h"  // ui::ShownBox

namespace importfixtures {

// The mapping dialog of a generated mapped file: the links of MappedLinks, the header line
// skipped, and the data type of the file's kind.
class GeneratedFileMapping : public importer::FieldMappingDialog {
public:
    explicit GeneratedFileMapping(RecordKind kind) : m_kind(kind) {}
    std::optional<importer::MappedDataType> Show() override;

private:
    RecordKind m_kind;
};

// Labels of the main window that nobody looks at.
class UnseenLabels : public importer::ImportLabels {
public:
    void SetProgName(const std::string&) override {}
    void SetProgVer(const std::string&) override {}
    void SetDataType(const std::string&) override {}
    void SetDataID(const std::string&) override {}
};

struct HeadlessImport {
    std::string appFolder;  // the program's folder, ending in "/": Lumetra.mdb lives there
    std::string file;       // the file to import
    RecordKind kind = RecordKind::Customers;  // what a mapped file holds
    // Runs on each yield to the window system with the number of yields so far.
    std::function<void(int yieldCount)> onYield = {};
    // Runs as the engine begins each record (when it names the record's kind in the labels).
    std::function<void()> onRecord = {};
    // Runs on each message box, while it is shown.
    std::function<void(const ui::ShownBox& box)> onBox = {};
};

struct HeadlessResult {
    std::vector<ui::ShownBox> boxes;  // every message box the import showed, in order
    bool cancelled = false;           // the import ended with gbAbort set
    double seconds = 0;               // wall time of the import
};

// Runs the import in this process and closes the connection and every file afterwards. The
// process-wide import state is reset first; the database is created when missing.
HeadlessResult RunHeadlessImport(const HeadlessImport& import);

}  // namespace importfixtures

// What the import tests share: a fresh program folder and database, the import state reset,
// fake main-window labels and mapping dialog, fixture files copied into the test's folder, and
// reading rows back from the database.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "import/import_state.h"
#include "import/import_view.h"
#include "platform/vb/test_clock.h"
#include "platform/vb/variant.h"
#include "support/database_fixture.h"

namespace importtest {

class FakeLabels : public importer::ImportLabels {
public:
    void SetProgName(const std::string& text) override { progName = text; }
    void SetProgVer(const std::string& text) override { progVer = text; }
    void SetDataType(const std::string& text) override { dataTypes.push_back(text); }
    void SetDataID(const std::string& text) override { dataIDs.push_back(text); }

    std::string progName;
    std::string progVer;
    std::vector<std::string> dataTypes;  // every text written, in order
    std::vector<std::string> dataIDs;
};

// Answers as the user would: OK with the links and data type given, or Cancel when no type is set.
class FakeMappingDialog : public importer::FieldMappingDialog {
public:
    std::optional<importer::MappedDataType> Show() override;

    std::optional<importer::MappedDataType> answer;
    std::vector<std::string> links;  // caption of column 1, 2, ...
    bool hasHeader = false;
    bool serviceParts = false;
    int shown = 0;
};

using Row = std::map<std::string, vb::Variant>;

class ImportTest : public support::DatabaseTest {
protected:
    ImportTest();
    ~ImportTest() override;

    // Copies the fixture into the test's folder under `name` (the fixture's own name when empty)
    // and makes it the file to import, with a free file number.
    std::string UseFixture(const std::string& fixture, const std::string& name = {});
    // Writes the bytes as the file to import.
    std::string UseBytes(const std::string& name, const std::string& bytes);
    // Creates the database (as the program does at start, done by the constructor) and leaves
    // the connection closed.
    void CreateDatabase();

    // Every row of the query, each column by name; the connection is left as it was found.
    std::vector<Row> Rows(const std::string& sql);

    // The program's clock: a fixed day and time, and steady time that moves only when a test
    // advances it, so that no test depends on the hour, the date or the speed of the machine.
    vb::ManualClock clock{vb::Date::FromParts(2024, 3, 7, 23, 59, 59), 0};
    vb::ScopedClock installedClock{clock};
    FakeLabels labels;
    FakeMappingDialog dialog;
};

// A column's value as text: "<Null>" for Null, "True"/"False" for Booleans.
std::string Text(const Row& row, const std::string& column);
// Each named column of the row holds the text given (as Text shows it).
using Columns = std::vector<std::pair<std::string, std::string>>;
void ExpectColumns(const Row& row, const Columns& expected);
// The customer and the vendor that the fixture files of every format hold, as stored.
extern const Columns kSpringfieldCustomer;
extern const Columns kDaytonVendor;
// The cancel question of the import engines, answered.
void ExpectCancelQuestion(ui::ScriptedUiService& script, ui::MsgResult answer);
// Runs `action` at the k-th yield to the window system from now.
void OnYield(ui::ScriptedUiService& script, int k, std::function<void()> action);
// Sets gbAbort at the k-th yield from now, as a click on Cancel while line k is read would.
void PressCancelAtYield(ui::ScriptedUiService& script, int k);

}  // namespace importtest

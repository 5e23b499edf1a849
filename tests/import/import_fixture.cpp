/*
 * Implements the shared support for the import tests. A scripted mapping dialog writes its answer
 * into the importer's global state. The fixture resets that state and creates the database around
 * each test, and helpers put the file to import into the test's folder and read query rows back as
 * named variants. The file also holds the expected columns of the customer and vendor in the
 * fixture files, and hooks that act at a chosen yield to the window system. These globals are the
 * ones the import engines read, so a test sets them before it starts an engine.
 */
#include "import_fixture.h"

#include <fstream>
#include <sstream>

#include "database/connection.h"
#include "platform/vb/file.h"

namespace importtest {

// Counts each call and stores serviceParts whether or not the user cancels. With no answer set it
// acts as Cancel: gbAbort is set and no type is returned.
std::optional<importer::MappedDataType> FakeMappingDialog::Show() {
    ++shown;
    importer::gbServiceParts = serviceParts;
    if (!answer) {
        importer::gbAbort = true;
        return std::nullopt;
    }
    // Element 0 is a blank placeholder, so the caption of column n sits at index n and
    // gnFieldCount equals the number of captions.
    importer::gasFieldLinks.assign(1, "");
    importer::gasFieldLinks.insert(importer::gasFieldLinks.end(), links.begin(), links.end());
    importer::gnFieldCount = static_cast<std::int16_t>(links.size());
    importer::gbHasHeader = hasHeader;
    importer::gbAbort = false;
    return answer;
}

// The state is reset first, so nothing a previous test left in the globals reaches the new
// database or the test.
ImportTest::ImportTest() {
    importer::ResetImportState();
    CreateDatabase();
}

// Files are closed before the reset, so no file number stays open.
ImportTest::~ImportTest() {
    vb::CloseAll();
    importer::ResetImportState();
}

// Binary mode keeps every CR and LF of the fixture byte for byte, and the bytes go on to UseBytes
// under the chosen name.
std::string ImportTest::UseFixture(const std::string& fixture, const std::string& name) {
    std::ifstream in(std::string(IMPORT_FIXTURES) + fixture, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    EXPECT_TRUE(in.good()) << "fixture " << fixture << " missing";
    return UseBytes(name.empty() ? fixture : name, bytes.str());
}

// The path and a free file number go into gsFileName and giFileNum, the globals from which the
// engines open the file.
std::string ImportTest::UseBytes(const std::string& name, const std::string& bytes) {
    importer::gsFileName = folder.WriteFile(name, bytes);
    importer::giFileNum = static_cast<std::int16_t>(vb::FreeFile());
    return importer::gsFileName;
}

void ImportTest::CreateDatabase() {
    database::OpenMainDB();
    database::CloseMainDB();
}

// wasOpen is recorded so the connection is closed again only if this call opened it.
std::vector<Row> ImportTest::Rows(const std::string& sql) {
    const bool wasOpen = program::gbDBOpen != 0;
    database::OpenMainDB();
    std::vector<Row> rows;
    {
        // The recordset lives in this inner block, so it is destroyed before the connection may be
        // closed below.
        dao::Recordset rs = program::gDB.OpenRecordset(sql, dao::RecordsetType::Snapshot);
        const std::vector<std::string> names = rs.FieldNames();
        for (; !rs.Eof(); rs.MoveNext()) {
            Row row;
            for (const auto& name : names) row[name] = rs.Value(name);
            rows.push_back(std::move(row));
        }
    }
    if (!wasOpen) database::CloseMainDB();
    return rows;
}

// A column missing from the row gives a marker text, so a misspelled name fails the comparison and
// shows the name.
std::string Text(const Row& row, const std::string& column) {
    const auto found = row.find(column);
    if (found == row.end()) return "<no column " + column + ">";
    return found->second.IsNull() ? "<Null>" : found->second.ToString();
}

// MailingAddress starts with a space because ParseAddressLine puts one before each street line it
// joins.
const Columns kSpringfieldCustomer = {
    {"Status", "1"},
    {"MailingAddress", " 12 Main St Suite 4"},
    {"MailingCity", "Springfield"},
    {"MailingState", "IL"},
    {"MailingZIPCode", "62701"},
    {"MasterPhone", "217-555-0100"},
    {"Phone2", "217-555-0101"},
    {"Fax", "217-555-0199"},
    {"CreditLimit", "1500"},
    {"WholesaleID", "RS-1234"},
};

const Columns kDaytonVendor = {
    {"Status", "2"},
    {"MailingAddress", " 77 Industrial Pkwy"},
    {"MailingCity", "Dayton"},
    {"MailingState", "OH"},
    {"MailingZIPCode", "45402"},
    {"MasterPhone", "937-555-0100"},
    {"Phone2", "937-555-0111"},
    {"Fax", "937-555-0122"},
    {"CreditLimit", "10000"},
    {"WholesaleID", "TX-123456789012"},
};

void ExpectColumns(const Row& row, const Columns& expected) {
    for (const auto& [column, value] : expected) EXPECT_EQ(Text(row, column), value) << column;
}

// Queues the Yes/No cancel prompt with the given answer for the scripted UI.
void ExpectCancelQuestion(ui::ScriptedUiService& script, ui::MsgResult answer) {
    script.Expect({.prompt = "Are you sure you want to cancel the import?",
                   .answer = answer,
                   .title = "Cancel?",
                   .style = ui::MsgStyle::YesNo});
}

void PressCancelAtYield(ui::ScriptedUiService& script, int k) {
    OnYield(script, k, [] { importer::gbAbort = true; });
}

// The count is measured from the moment of the call: with 10 yields so far and k = 3, the action
// runs when the count reaches 13.
void OnYield(ui::ScriptedUiService& script, int k, std::function<void()> action) {
    const int before = script.DoEventsCount();
    script.OnDoEvents([before, k, action = std::move(action)](int count) {
        if (count - before == k) action();
    });
}

}  // namespace importtest

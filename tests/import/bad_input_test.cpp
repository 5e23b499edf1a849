// Input that cannot be imported stops the file with a message naming the file and the line; the
// rows before stay, the file and the connection are closed, and the file counts as cancelled.
#include <gtest/gtest.h>

#include <functional>

#include "database/connection.h"
#include "import/csv_import.h"
#include "import/delimited_import.h"
#include "import/iif_import.h"
#include "import/import_file.h"
#include "import_fixture.h"
#include "platform/vb/date.h"
#include "platform/vb/file.h"

namespace importer {
namespace {

using namespace std::string_literals;

// Selects which import entry point Run calls: the IIF reader, the CSV reader, or the delimited
// reader with the products mapping.
enum class Engine { Iif, Csv, MappedProducts };

// One unreadable file: its bytes are written as they stand under name plus .iif or .csv, and
// afterwards table must hold exactly rowsKept rows, those read before the bad line.
struct BadInputCase {
    const char* name;
    Engine engine;
    std::string bytes;
    std::string message;  // "%s" stands for the file's full name
    const char* table;
    std::size_t rowsKept;
};

// Ends the message of each file stopped part way, after a blank line; the binary case, refused at
// its start with nothing kept, has its own wording without it.
constexpr const char* kKept = "\r\n\r\nThe rows imported before that line have been kept.";

class BadInputTest : public importtest::ImportTest, public ::testing::WithParamInterface<BadInputCase> {
protected:
    long Run(Engine engine) {
        switch (engine) {
        case Engine::Iif: return ImportIIF(labels);
        case Engine::Csv: return ImportCSV(labels, dialog);
        case Engine::MappedProducts: return ImportDelimited(MappedDataType::Products, labels);
        }
        return 0;
    }
};

TEST_P(BadInputTest, stops_the_file_and_keeps_the_rows_before) {
    const BadInputCase& c = GetParam();
    // The returned full path replaces %s in the expected message, so amount_overflow's message
    // names a path ending in amount_overflow.iif.
    const std::string path = UseBytes(std::string(c.name) + (c.engine == Engine::Iif ? ".iif" : ".csv"), c.bytes);
    // Columns of the mapped files: a description and a stock count.
    gasFieldLinks = {"", "Description", "On Hand"};
    // Set for every case; the empty first entry leaves the two following links for the file's two
    // columns, so Drum,40000 puts 40000 under On Hand.
    gnFieldCount = 2;
    std::string message = c.message;
    message.replace(message.find("%s"), 2, path);
    script.Expect({.prompt = message, .title = "Lumetra Import", .style = ui::MsgStyle::Ok});
    Run(c.engine);
    // After the stop, the abort flag is set, the database is closed, and FreeFile handing out 1
    // shows that no file number is still held.
    EXPECT_TRUE(gbAbort);
    EXPECT_EQ(program::gbDBOpen, 0);
    EXPECT_EQ(vb::FreeFile(), 1);  // every file is closed
    EXPECT_EQ(Rows(std::string("SELECT * FROM ") + c.table).size(), c.rowsKept);
}

const std::string kLongText = "CUST\t" + std::string(kEncodingProbeSize, 'x') + "\r\n";

INSTANTIATE_TEST_SUITE_P(
    Files, BadInputTest,
    ::testing::Values(
        BadInputCase{"amount_overflow", Engine::Iif,
                     "!CUST\tNAME\tLIMIT\r\nCUST\tA\t5\r\nCUST\tB\t1e30\r\nCUST\tC\t1\r\n",
                     "The import of %s stopped at line 3: the value \"1e30\" of the column \"LIMIT\" is too "
                     "large for an amount."s + kKept,
                     "Customers", 1},
        BadInputCase{"price_overflow", Engine::Csv,
                     "Item ID,Sales Price 1\r\nA-1,1\r\nB-1,99999999999999999\r\n",
                     "The import of %s stopped at line 3: the value \"99999999999999999\" of the column "
                     "\"Sales Price 1\" is too large for an amount."s + kKept,
                     "Products", 1},
        BadInputCase{"on_hand_overflow", Engine::MappedProducts, "Toner,7\r\nDrum,40000\r\n",
                     "The import of %s stopped at line 2: the value \"40000\" of the column \"On Hand\" is "
                     "outside the range -32768 to 32767."s + kKept,
                     "Products", 1},
        BadInputCase{"binary", Engine::Iif, "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0"s,
                     "The file %s cannot be imported: line 3 holds binary data, so this is not a text file.",
                     "Customers", 0},
        BadInputCase{"binary_after_first_block", Engine::Iif,
                     "!CUST\tNAME\r\nCUST\tA\r\n" + kLongText + "CUST\tB\0\r\nCUST\tC\r\n"s,
                     "The import of %s stopped at line 4: the line holds binary data: this is not a text "
                     "file."s + kKept,
                     "Customers", 2}),
    [](const auto& info) { return std::string(info.param.name); });

using OtherInputTest = importtest::ImportTest;

// Name and number are set by hand and nothing is written, so the open fails and the engine's own
// description ends the message.
TEST_F(OtherInputTest, a_missing_file_is_reported_by_name) {
    importer::gsFileName = folder.File("missing.iif");
    importer::giFileNum = 1;
    script.Expect({.prompt = "The file " + importer::gsFileName + " cannot be imported: File not found.",
                   .title = "Lumetra Import"});
    ImportIIF(labels);
    EXPECT_TRUE(gbAbort);
    EXPECT_EQ(program::gbDBOpen, 0);
}

// 31/31/2020 is no date and the third cell is blank, yet both rows are stored, and each takes
// today's date.
TEST_F(OtherInputTest, a_card_date_that_is_no_date_keeps_todays_date) {
    UseBytes("bad_date.csv", "Acme,12/31/2027\r\nBaker,31/31/2020\r\nCole, \r\n");
    gasFieldLinks = {"", "Name", "Credit Card ExpDate"};
    gnFieldCount = 2;
    ImportDelimited(MappedDataType::Customers, labels);  // no message expected
    EXPECT_FALSE(gbAbort);
    EXPECT_EQ(program::gbDBOpen, 0);
    const auto rows = Rows("SELECT * FROM Customers ORDER BY InternalCustID");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].at("CCExpDate").ToDate(), vb::Date::FromParts(2027, 12, 31));
    EXPECT_EQ(importtest::Text(rows[1], "Name"), "Baker");
    EXPECT_EQ(rows[1].at("CCExpDate").ToDate(), vb::Today());
    EXPECT_EQ(rows[2].at("CCExpDate").ToDate(), vb::Today());
}

// After the header come cells of 100000 and 300000 characters: the name is cut to 80, and Memo is
// expected to hold 300001 characters.
TEST_F(OtherInputTest, a_line_of_any_length_is_imported) {
    UseBytes("long.iif", "!CUST\tNAME\tNOTEPAD\r\nCUST\t" + std::string(100000, 'n') + "\t" +
                             std::string(300000, 'm') + "\r\n");
    ImportIIF(labels);
    EXPECT_FALSE(gbAbort);
    const auto rows = Rows("SELECT * FROM Customers");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(importtest::Text(rows[0], "Name"), std::string(80, 'n'));
    EXPECT_EQ(importtest::Text(rows[0], "Memo").size(), 300001u);
}

}  // namespace
}  // namespace importer

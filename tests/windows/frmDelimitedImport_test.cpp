/*
 * Tests the delimited-file mapping dialog in two ways. The direct tests load a file's first line
 * into its grid and click list entries and grid cells. The engine tests show it modally through
 * DelimitedImportDialog, with the user's answers scripted by AnswerMapping or WhenModal. The
 * dialog reads the file named by gsFileName and leaves its results in the import globals
 * gasFieldLinks, gnFieldCount, gbHasHeader, gbServiceParts and gbAbort, which the tests check
 * after OK, Cancel or a close. Each showing starts from the same initial state, while
 * gbServiceParts lives on for the run.
 */
#include "import/frmDelimitedImport.h"

#include <gtest/gtest.h>

#include <QTest>

#include <string>
#include <vector>

#include "import/import_state.h"
#include "window_fixture.h"

namespace importer {
namespace {

using windowtest::ClickGridCell;
using windowtest::ClickListEntry;
using windowtest::WhenModal;

// Holds one dialog per test; Load writes the file into the test's folder before FireGrid reads it.
class DelimitedImportTest : public windowtest::WindowTest {
protected:
    // Loads the dialog over a file whose first line is `firstLine`, fills it and shows it.
    void Load(const std::string& firstLine) {
        // The file gets a second line so the tests see that only the first line becomes grid rows.
        gsFileName = folder.WriteFile("data.txt", firstLine + "\r\nsecond,line\r\n");
        // ASSERT in a void helper returns only from Load; the fatal failure is recorded, but the
        // calling test body still goes on.
        ASSERT_TRUE(dialog.FireGrid());
        dialog.show();
    }

    // Row 0 holds no field, so the texts start at row 1. Column 0 holds the file's fields and
    // column 1 the linked captions.
    std::vector<std::string> Column(int column) const {
        std::vector<std::string> texts;
        for (int row = 1; row < dialog.GridRows(); ++row) texts.push_back(dialog.GridText(row, column));
        return texts;
    }
    // The captions of the field list, in list order.
    std::vector<std::string> Fields() const {
        std::vector<std::string> texts;
        for (int i = 0; i < dialog.lstLMFields.count(); ++i)
            texts.push_back(dialog.lstLMFields.item(i)->text().toStdString());
        return texts;
    }

    frmDelimitedImport dialog;
};

// A first line and the grid rows it must give, one row per field.
struct FirstLineCase {
    const char* line;
    std::vector<std::string> rows;
};

class FirstLineTest : public DelimitedImportTest, public ::testing::WithParamInterface<FirstLineCase> {};

TEST_P(FirstLineTest, each_field_of_the_first_line_is_one_row) {
    Load(GetParam().line);
    EXPECT_EQ(Column(0), GetParam().rows);
    // A freshly loaded grid has no link yet: column 1 holds an empty text in every row.
    EXPECT_EQ(Column(1), std::vector<std::string>(GetParam().rows.size()));
}

// For example, "a,,b" gives three rows with the middle one empty, while "Name,City," gives two: an
// inner empty field is kept, but a trailing one is dropped.
INSTANTIATE_TEST_SUITE_P(
    Lines, FirstLineTest,
    ::testing::Values(FirstLineCase{"Name,Address,City", {"Name", "Address", "City"}},
                      FirstLineCase{"\"Baker, Smith\",City", {"Baker, Smith", "City"}},
                      FirstLineCase{"Name,City,", {"Name", "City"}},                  // a trailing comma adds no row
                      FirstLineCase{"a,,b", {"a", "", "b"}},
                      FirstLineCase{"Say \"hi\",x", {"Say \"hi\"", "x"}},            // inner quotes stay
                      FirstLineCase{"\"open, to the end", {"open, to the end"}},      // no closing quote
                      // The engines' rule: a doubled quote in a quoted cell is one quote, no new column.
                      FirstLineCase{"\"Say \"\"hi\"\"\",City,Zip", {"Say \"hi\"", "City", "Zip"}},
                      FirstLineCase{"\"Ship\r\nCity\",Zip", {"Ship\r\nCity", "Zip"}},     // a break in a quoted cell
                      FirstLineCase{"", {""}}));                                     // no field: one empty column

// The dialog loads with Customers chosen, service parts disabled and unchecked, no header, 29
// customer captions from "Customer ID" to "Contact", and the first grid column 167 pixels wide.
TEST_F(DelimitedImportTest, loads_with_customers_chosen_and_the_customer_fields_listed) {
    Load("Name,City");
    EXPECT_EQ(dialog.windowTitle(), "Comma-Delimited File Import");
    EXPECT_TRUE(dialog.optCustomers.isChecked());
    EXPECT_FALSE(dialog.chkParts.isEnabled());
    EXPECT_FALSE(dialog.chkParts.isChecked());
    EXPECT_FALSE(dialog.chkHeader.isChecked());
    const std::vector<std::string> fields = Fields();
    ASSERT_EQ(fields.size(), 29u);
    EXPECT_EQ(fields.front(), "Customer ID");
    EXPECT_EQ(fields[1], "Name");
    EXPECT_EQ(fields.back(), "Contact");
    EXPECT_EQ(dialog.grdData.columnWidth(0), 167);  // 2500 twips
}

// A link goes from the selected list entry to the clicked grid row, and the click clears the
// selection. Delete clears only the current row's link, other keys do nothing, and the file's
// fields in column 0 never change.
TEST_F(DelimitedImportTest, a_click_links_the_selected_field_and_delete_clears_the_link) {
    Load("ID,Company,Town");

    // Row 2 is Company: rows count from 1 in the file's field order.
    ClickGridCell(dialog.grdData, 2, 0);  // nothing selected in the list: nothing happens
    EXPECT_EQ(Column(1), (std::vector<std::string>{"", "", ""}));

    ClickListEntry(dialog.lstLMFields, "Name");
    ClickGridCell(dialog.grdData, 2, 0);
    EXPECT_EQ(Column(1), (std::vector<std::string>{"", "Name", ""}));
    EXPECT_TRUE(dialog.lstLMFields.selectedItems().isEmpty());

    ClickGridCell(dialog.grdData, 3, 0);  // the selection went with the link
    EXPECT_EQ(Column(1), (std::vector<std::string>{"", "Name", ""}));

    ClickListEntry(dialog.lstLMFields, "Name");  // one caption may go to several rows
    // Clicking column 1 of a row links it as well as clicking column 0 does.
    ClickGridCell(dialog.grdData, 3, 1);
    ClickListEntry(dialog.lstLMFields, "Customer ID");
    ClickGridCell(dialog.grdData, 1, 0);
    EXPECT_EQ(Column(1), (std::vector<std::string>{"Customer ID", "Name", "Name"}));

    ClickGridCell(dialog.grdData, 2, 0);
    // A key other than Delete leaves the current row's link as it is.
    QTest::keyClick(&dialog.grdData, Qt::Key_A);
    EXPECT_EQ(Column(1), (std::vector<std::string>{"Customer ID", "Name", "Name"}));
    QTest::keyClick(&dialog.grdData, Qt::Key_Delete);
    EXPECT_EQ(Column(1), (std::vector<std::string>{"Customer ID", "", "Name"}));
    EXPECT_EQ(Column(0), (std::vector<std::string>{"ID", "Company", "Town"}));
}

// Switching the data type replaces the caption list but keeps links already made. The parts box
// turns enabled on Products, and another type does not turn it off again.
TEST_F(DelimitedImportTest, the_data_type_changes_the_list_and_keeps_the_links) {
    Load("ID,Company");
    ClickListEntry(dialog.lstLMFields, "Customer ID");
    ClickGridCell(dialog.grdData, 1, 0);

    QTest::mouseClick(&dialog.optVendors, Qt::LeftButton);
    EXPECT_EQ(Fields().front(), "Vendor ID");
    EXPECT_EQ(Fields().size(), 29u);
    QTest::mouseClick(&dialog.optProspects, Qt::LeftButton);
    EXPECT_EQ(Fields().front(), "Prospect ID");
    EXPECT_FALSE(dialog.chkParts.isEnabled());

    QTest::mouseClick(&dialog.optProducts, Qt::LeftButton);
    // Products lists its own seven captions instead of the 29 shared by customers, vendors and
    // prospects.
    EXPECT_EQ(Fields(), (std::vector<std::string>{"Item Code", "Description", "Price", "On Hand", "Cost",
                                                  "Category", "Is Taxable"}));
    ASSERT_TRUE(dialog.chkParts.isEnabled());
    QTest::mouseClick(&dialog.chkParts, Qt::LeftButton);
    EXPECT_TRUE(gbServiceParts);  // at once, not only by OK

    QTest::mouseClick(&dialog.optCustomers, Qt::LeftButton);
    EXPECT_EQ(Fields().front(), "Customer ID");
    EXPECT_TRUE(dialog.chkParts.isEnabled());  // only Products changes the box
    EXPECT_TRUE(dialog.chkParts.isChecked());
    // The link to Customer ID made before any switch is still in row 1 after four type changes.
    EXPECT_EQ(dialog.GridText(1, 1), "Customer ID");

    // Unchecking writes the flag at once too.
    QTest::mouseClick(&dialog.chkParts, Qt::LeftButton);
    EXPECT_FALSE(gbServiceParts);
}

// OK writes one link per file column, here indexes 1 to 3, and keeps index 0 empty. It leaves
// index 4, past this file's columns, as it was, so {"", "old 1", "old 2", "old 3", "old 4"}
// becomes {"", "", "Name", "", "old 4"}.
TEST_F(DelimitedImportTest, ok_leaves_the_trimmed_links_the_column_count_and_the_header_flag) {
    gasFieldLinks = {"", "old 1", "old 2", "old 3", "old 4"};  // an earlier file of the run
    gbAbort = true;
    Load("ID,Company,Town");
    ClickListEntry(dialog.lstLMFields, "Name");
    ClickGridCell(dialog.grdData, 2, 0);
    QTest::mouseClick(&dialog.chkHeader, Qt::LeftButton);

    QTest::mouseClick(&dialog.cmdOK, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(gbAbort);
    EXPECT_TRUE(gbHasHeader);
    // gnFieldCount is the number of file columns, 3, not the size of gasFieldLinks.
    EXPECT_EQ(gnFieldCount, 3);
    EXPECT_EQ(gasFieldLinks, (std::vector<std::string>{"", "", "Name", "", "old 4"}));
    EXPECT_EQ(dialog.ChosenType(), MappedDataType::Customers);
}

// OK is refused while no column links to the caption that gives a record its name: Name for
// customers, Item Code or Description for products. A box with the dialog's title is shown, the
// dialog stays open and gbAbort keeps its value. Once such a link is added, OK closes the dialog
// and clears gbAbort.
TEST_F(DelimitedImportTest, ok_without_a_link_for_the_name_is_refused_with_a_message) {
    struct Case {
        // A pointer to the radio button member, so each case clicks its own type on its own
        // dialog.
        QRadioButton frmDelimitedImport::*type;
        const char* link;  // a link that names no record
        const char* message;
        const char* nameLink;
    };
    const Case cases[] = {
        {&frmDelimitedImport::optCustomers, "Customer ID",
         "Please link a column of the file to Name: without it the records have no name.", "Name"},
        {&frmDelimitedImport::optProducts, "Price",
         "Please link a column of the file to Item Code or Description: without it the products have no name.",
         "Item Code"}};
    for (const Case& c : cases) {
        // A fresh dialog per case, so the type and links of one case do not carry into the next.
        frmDelimitedImport fresh;
        gsFileName = folder.WriteFile("data.txt", "ID,Company\r\n");
        ASSERT_TRUE(fresh.FireGrid());
        fresh.show();
        QTest::mouseClick(&(fresh.*c.type), Qt::LeftButton);
        ClickListEntry(fresh.lstLMFields, c.link);
        ClickGridCell(fresh.grdData, 1, 0);
        // Set before OK so the test sees the refusal leave it set and the later OK clear it.
        gbAbort = true;
        script.Expect({.prompt = c.message, .title = "Comma-Delimited File Import"});
        QTest::mouseClick(&fresh.cmdOK, Qt::LeftButton);
        EXPECT_TRUE(fresh.isVisible());
        EXPECT_TRUE(gbAbort);
        ClickListEntry(fresh.lstLMFields, c.nameLink);
        // Row 2 gets the name link; row 1 keeps the case's other link.
        ClickGridCell(fresh.grdData, 2, 0);
        QTest::mouseClick(&fresh.cmdOK, Qt::LeftButton);
        EXPECT_FALSE(fresh.isVisible());
        EXPECT_FALSE(gbAbort);
    }
}

// Cancel sets gbAbort, leaves gbServiceParts as the box set it, and writes no field count.
TEST_F(DelimitedImportTest, cancel_sets_the_cancel_request_and_keeps_the_service_parts_flag) {
    Load("Code,Text");
    QTest::mouseClick(&dialog.optProducts, Qt::LeftButton);
    QTest::mouseClick(&dialog.chkParts, Qt::LeftButton);
    QTest::mouseClick(&dialog.cmdCancel, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(gbAbort);
    EXPECT_TRUE(gbServiceParts);
    EXPECT_EQ(gnFieldCount, 0);
}

// The dialog as the engines call it: shown modally, answered by the user.
class MappingDialogTest : public windowtest::WindowTest {
protected:
    // The owner window is visible before Show opens the dialog modally over it.
    MappingDialogTest() { owner.show(); }
    QWidget owner;
    // The engines' entry point: Show gives the chosen type after OK, or nullopt after any way of
    // cancelling.
    DelimitedImportDialog mapping{owner};
};

TEST_F(MappingDialogTest, ok_gives_the_chosen_type_and_the_links) {
    gsFileName = folder.WriteFile("items.dat", "SKU,Title,Cost\r\n");
    // Queued before Show, the answer picks Products and links column 1 to Item Code and column 3
    // to Cost. gasFieldLinks gets index 0 empty and one entry per column: {"", "Item Code", "",
    // "Cost"}.
    const auto user =
        windowtest::AnswerMapping({&frmDelimitedImport::optProducts, {{"Item Code", 1}, {"Cost", 3}}});
    EXPECT_EQ(mapping.Show(), MappedDataType::Products);
    EXPECT_TRUE(user.Done());
    EXPECT_EQ(gnFieldCount, 3);
    EXPECT_EQ(gasFieldLinks, (std::vector<std::string>{"", "Item Code", "", "Cost"}));
    EXPECT_FALSE(gbHasHeader);
}

TEST_F(MappingDialogTest, each_type_reaches_its_engine) {
    gsFileName = folder.WriteFile("people.dat", "a,b\r\n");
    const std::pair<QRadioButton frmDelimitedImport::*, MappedDataType> choices[] = {
        {&frmDelimitedImport::optCustomers, MappedDataType::Customers},
        {&frmDelimitedImport::optVendors, MappedDataType::Vendors},
        {&frmDelimitedImport::optProspects, MappedDataType::Prospects},
        {&frmDelimitedImport::optProducts, MappedDataType::Products}};
    for (const auto& [option, type] : choices) {
        // Each type needs a name link for OK to be accepted: Description serves products, and Name
        // serves the three other types.
        const QString name = type == MappedDataType::Products ? "Description" : "Name";
        const auto user = windowtest::AnswerMapping({option, {{name, 1}}});
        EXPECT_EQ(mapping.Show(), type);
    }
}

TEST_F(MappingDialogTest, cancel_and_closing_the_dialog_give_nothing_and_set_the_cancel_request) {
    gsFileName = folder.WriteFile("people.dat", "a,b\r\n");
    // Three ways out: the Cancel button, closing the window and Escape. Each must give nullopt and
    // set gbAbort, which is cleared before each pass so it is seen being set again.
    const std::function<void(frmDelimitedImport&)> answers[] = {
        [](frmDelimitedImport& dialog) { QTest::mouseClick(&dialog.cmdCancel, Qt::LeftButton); },
        [](frmDelimitedImport& dialog) { dialog.close(); },
        [](frmDelimitedImport& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }};
    for (const auto& answer : answers) {
        gbAbort = false;
        const auto user = WhenModal::Shows<frmDelimitedImport>(answer);
        EXPECT_EQ(mapping.Show(), std::nullopt);
        EXPECT_TRUE(gbAbort);
    }
}

// The first showing changes the type, parts, header and a link. The second must again start with
// Customers, parts disabled and unchecked, and no header. gbServiceParts stays set from the first
// OK, while gbHasHeader follows the second showing's unchecked box.
TEST_F(MappingDialogTest, each_showing_starts_from_the_initial_state) {
    gsFileName = folder.WriteFile("people.dat", "a,b\r\n");
    {
        const auto user = WhenModal::Shows<frmDelimitedImport>([](frmDelimitedImport& dialog) {
            QTest::mouseClick(&dialog.optProducts, Qt::LeftButton);
            QTest::mouseClick(&dialog.chkParts, Qt::LeftButton);
            QTest::mouseClick(&dialog.chkHeader, Qt::LeftButton);
            ClickListEntry(dialog.lstLMFields, "Item Code");
            ClickGridCell(dialog.grdData, 1, 0);
            QTest::mouseClick(&dialog.cmdOK, Qt::LeftButton);
        });
        EXPECT_EQ(mapping.Show(), MappedDataType::Products);
    }
    const auto user = WhenModal::Shows<frmDelimitedImport>([](frmDelimitedImport& dialog) {
        EXPECT_TRUE(dialog.optCustomers.isChecked());
        EXPECT_FALSE(dialog.chkParts.isEnabled());
        EXPECT_FALSE(dialog.chkParts.isChecked());
        EXPECT_FALSE(dialog.chkHeader.isChecked());
        ClickListEntry(dialog.lstLMFields, "Name");
        ClickGridCell(dialog.grdData, 1, 0);
        QTest::mouseClick(&dialog.cmdOK, Qt::LeftButton);
    });
    EXPECT_EQ(mapping.Show(), MappedDataType::Customers);
    EXPECT_TRUE(gbServiceParts);  // kept for the rest of the run
    EXPECT_FALSE(gbHasHeader);
}

// A gsFileName naming no file makes Show report it in a box starting "The file <name> cannot be
// imported" and give nullopt with gbAbort set.
TEST_F(MappingDialogTest, a_file_that_cannot_be_read_is_reported_and_cancels) {
    gsFileName = folder.File("gone.txt");
    script.Expect({.prompt = "The file " + gsFileName + " cannot be imported", .match = ui::PromptMatch::Prefix});
    EXPECT_EQ(mapping.Show(), std::nullopt);
    EXPECT_TRUE(gbAbort);
}

}  // namespace
}  // namespace importer

/*
 * Tests the import main window end to end. Main gets the test's folder as the program folder and a
 * file chooser that hands out queued names. Each Start click imports the chosen file into the
 * database, asks whether to import another, and ends the program on No, on cancel or on a close.
 * Message boxes are scripted in advance with Expect. AtYield hooks the scripted UI's yield count,
 * so a click or a clock move happens at a chosen point inside the engine. Results are read back
 * through the test's own open of the main database, which is closed again before each read
 * returns.
 */
#include "import/frmImport.h"

#include <gtest/gtest.h>

#include <QTest>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "database/connection.h"
#include "import/frmDelimitedImport.h"
#include "import/import_state.h"
#include "platform/dao/dao.h"
#include "platform/vb/file.h"
#include "window_fixture.h"

namespace importer {
namespace {

using windowtest::WhenModal;

// Message texts and titles shared by many tests; the double space is part of the expected text.
constexpr const char* kTitle = "Lumetra Import";
constexpr const char* kAnother = "Import complete.  Do you wish to import another file?";
constexpr const char* kAnotherTitle = "Import another file?";
constexpr const char* kCancelQuestion = "Are you sure you want to cancel the import?";

// An IIF export of customers with the names given, one line each after the header lines.
std::string IifCustomers(const std::vector<std::string>& names) {
    // The HDR line gives the program name and version the window shows; the !CUST line declares
    // the NAME column used by each CUST line after it.
    std::string text = "!HDR\tPROD\tVER\r\nHDR\tQuickBooks Pro\tVersion 9.0\r\n!CUST\tNAME\r\n";
    for (const std::string& name : names) text += "CUST\t" + name + "\r\n";
    return text;
}

class ImportWindowTest : public windowtest::WindowTest {
protected:
    // The file dialog as the user answers it: the next name queued, "" (cancelled) when none is.
    FileChooser Chooser() {
        // Each call checks that the owner window is already visible, counts one dialog and pops
        // the front name. An empty queue gives the same result as a cancelled dialog.
        return [this](QWidget& owner) {
            EXPECT_TRUE(owner.isVisible());
            ++dialogsShown;
            if (choices.empty()) return std::string();
            std::string name = choices.front();
            choices.pop_front();
            return name;
        };
    }

    void Start(std::deque<std::string> files) {
        choices = std::move(files);
        // Main runs the whole start-up, including creating a missing database and showing the
        // first file dialog, before it hands back the window.
        window = Main(folder.Path(), Chooser());
    }
    void ClickStart() { QTest::mouseClick(&window->cmdStart, Qt::LeftButton); }

    // The texts of a column of every row of a table, in key order.
    std::vector<std::string> Texts(const std::string& sql, const std::string& column) {
        // The database is opened and closed around each read, so no connection of the test stays
        // open while the window works.
        database::OpenMainDB();
        std::vector<std::string> texts;
        {
            dao::Recordset rs = program::gDB.OpenRecordset(sql, dao::RecordsetType::Snapshot);
            for (; !rs.Eof(); rs.MoveNext()) texts.push_back(rs.Value(column).ToString());
        }
        database::CloseMainDB();
        return texts;
    }
    // Ordered by the internal key, so the names come in the order they were stored.
    std::vector<std::string> CustomerNames() { return Texts("SELECT * FROM Customers ORDER BY InternalCustID", "Name"); }

    // Runs `act` at the k-th yield to the window system from now on (the creation of the
    // database at start yields too).
    void AtYield(int k, std::function<void()> act) {
        // `from` is the yield count at the moment AtYield is called, so k counts from there: k = 1
        // is the first yield after the call.
        script.OnDoEvents([k, act, from = script.DoEventsCount()](int yield) {
            if (yield - from == k) act();
        });
    }
    // Clicks Cancel as the user would when the engine yields for the k-th time.
    void PressCancelAtYield(int k) {
        // The click comes from inside the engine's yield, as a user's click would arrive while the
        // import runs.
        AtYield(k, [this] { QTest::mouseClick(&window->cmdCancel, Qt::LeftButton); });
    }

    std::deque<std::string> choices;
    int dialogsShown = 0;
    // Set by Start to the window Main hands back.
    std::unique_ptr<frmImport> window;
};

// With no database in the folder, start-up creates the database and the ini file and leaves the
// database closed (gbDBOpen 0). It also sets the program folder and asks once for a file, whose
// full name the label shows.
TEST_F(ImportWindowTest, a_start_in_a_folder_without_a_database_creates_it_and_asks_for_a_file) {
    const std::string file = folder.WriteFile("export.iif", IifCustomers({"Acme"}));
    Start({file});

    EXPECT_TRUE(std::filesystem::exists(folder.File("Lumetra.mdb")));
    EXPECT_TRUE(std::filesystem::exists(folder.File("lumetra.ini")));
    EXPECT_EQ(program::gsAppPath, folder.Path());
    EXPECT_EQ(program::gbDBOpen, 0);
    EXPECT_EQ(dialogsShown, 1);
    EXPECT_EQ(gsFileName, file);
    EXPECT_EQ(window->lblFileName.text().toStdString(), file);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Lumetra Import from QuickBooks");
    EXPECT_EQ(window->cmdStart.text(), "&Start Import");
    EXPECT_EQ(window->cmdCancel.text(), "&Cancel");
    EXPECT_EQ(window->lblCaption[1].text(), "Importing from:");
    EXPECT_EQ(window->lblCaption[0].text(), "Now Importing:");
    EXPECT_TRUE(window->cmdStart.isEnabled());
    EXPECT_TRUE(CustomerNames().empty());  // nothing is imported before Start
}

// An existing file under the database's name is left at its 13 bytes even though it holds no
// database, and no ini file is written.
TEST_F(ImportWindowTest, a_database_that_exists_at_start_is_not_touched) {
    const std::string database = folder.WriteFile("Lumetra.mdb", "kept as it is");
    Start({});
    EXPECT_EQ(std::filesystem::file_size(database), 13u);
    EXPECT_FALSE(std::filesystem::exists(folder.File("lumetra.ini")));
}

// A folder that does not exist makes the creation fail. The error box is shown, and Main throws
// ui::ProgramEnded before any file dialog opens.
TEST_F(ImportWindowTest, a_database_that_cannot_be_created_is_reported_and_ends_the_program) {
    script.Expect({.prompt = "Error ", .match = ui::PromptMatch::Prefix});
    EXPECT_THROW(Main(folder.File("no such folder/"), Chooser()), ui::ProgramEnded);
    EXPECT_EQ(program.ends, 1);
    EXPECT_EQ(dialogsShown, 0);
}

// A 120-letter folder makes the path too wide for the label. Its middle is dropped, the start of
// the folder and the whole file name stay, the full path becomes the tooltip, and the window keeps
// its fixed size.
TEST_F(ImportWindowTest, a_long_path_loses_its_middle_and_keeps_the_file_name) {
    const std::string longFolder = folder.Path() + std::string(120, 'd') + "/";
    std::filesystem::create_directories(longFolder);
    const std::string file = longFolder + "customers-2024.iif";
    // Used to check that the label has been given a real place rather than an empty rectangle at
    // the origin.
    const QRect place = QRect(0, 0, 0, 0);
    Start({file});
    const QString shown = window->lblFileName.text();
    EXPECT_NE(shown.toStdString(), file);
    EXPECT_TRUE(shown.endsWith("customers-2024.iif")) << shown.toStdString();
    // The first four characters of the folder path survive the shortening.
    EXPECT_TRUE(shown.startsWith(QString::fromStdString(folder.Path()).left(4))) << shown.toStdString();
    EXPECT_LE(window->lblFileName.fontMetrics().horizontalAdvance(shown), window->lblFileName.width());
    EXPECT_EQ(window->lblFileName.toolTip().toStdString(), file);
    EXPECT_NE(window->lblFileName.geometry(), place);
    EXPECT_EQ(window->size(), window->minimumSize());  // the window keeps its fixed size
}

// Under a long folder, file names from short to longer than the label: the label shows the whole
// file name whenever the name alone fits, the folder shortened before it as far as needed.
TEST_F(ImportWindowTest, a_long_folder_gives_way_to_the_whole_file_name_wherever_it_fits) {
    // No file at start; each pass then chooses a longer name through ChooseFile, with the queue
    // refilled.
    Start({});
    const QLabel& label = window->lblFileName;
    const std::string longFolder = folder.Path() + std::string(120, 'd') + "/";
    const QString ending = "_2024-12-31.iif";
    // Names grow by one leading 't' until they reach twice the label's width, so both branches
    // below are reached.
    for (QString name = "t" + ending; label.fontMetrics().horizontalAdvance(name) < 2 * label.width();
         name.prepend('t')) {
        choices = {longFolder + name.toStdString()};
        window->ChooseFile();
        const QString shown = label.text();
        SCOPED_TRACE(shown.toStdString());
        EXPECT_LE(label.fontMetrics().horizontalAdvance(shown), label.width());
        // While the name alone fits, it is shown whole, either alone or after the slash of the
        // shortened folder. Past that, the name itself is cut, keeping its first letters and its
        // ending.
        if (label.fontMetrics().horizontalAdvance(name) <= label.width()) {
            EXPECT_TRUE(shown == name || shown.endsWith("/" + name));
        } else {  // the name alone is too long: it keeps its start and its end
            EXPECT_TRUE(shown.startsWith("tt") && shown.endsWith(ending));
        }
    }
}

// A file holding only accounts gets the nothing-imported question in place of the complete one.
// Yes takes the next queued file, which imports Acme and asks again.
TEST_F(ImportWindowTest, a_file_with_nothing_to_import_says_so_instead_of_complete) {
    const std::string accounts = "!ACCNT\tNAME\tACCNTTYPE\r\nACCNT\tSales\tINC\r\n";
    Start({folder.WriteFile("accounts.iif", accounts)});
    choices = {folder.WriteFile("customers.iif", IifCustomers({"Acme"}))};
    // gsFileName is read after Start has set it to the accounts file, so the expected text names
    // that file.
    const std::string nothing = "Nothing was imported from " + gsFileName +
                                ": it holds no customer, vendor, prospect or product that could be stored."
                                "  Do you wish to import another file?";
    Expect(nothing, kAnotherTitle, ui::MsgResult::Yes);
    Expect(kAnother, kAnotherTitle, ui::MsgResult::No);
    Expect("Import complete!", kTitle);
    ClickStart();
    EXPECT_EQ(CustomerNames(), (std::vector<std::string>{"Acme"}));
    EXPECT_EQ(program.ends, 1);
}

// Steady time is frozen, so refreshes after the first are held back until 1/30 s has passed. The
// hook at yield 1 moves the clock by exactly that much, letting one more yield through and no
// others, 2 in all for the whole file.
TEST_F(ImportWindowTest, labels_and_yields_come_at_most_thirty_times_a_second) {
    std::vector<std::string> names;
    for (int i = 1; i <= 12; ++i) names.push_back("Customer " + std::to_string(i));
    Start({folder.WriteFile("many.iif", IifCustomers(names))});
    clock.SetStep(0);  // steady time moves only as the test moves it
    const int yieldsBefore = script.DoEventsCount();
    // The first yield of the file reaches the window system; a 30th of a second later the next
    // one does; with no more time passing, none of the other 13 lines' yields does.
    AtYield(1, [this] { clock.Advance(1.0 / 30); });
    Expect(kAnother, kAnotherTitle, ui::MsgResult::No);
    Expect("Import complete!", kTitle);
    ClickStart();
    EXPECT_EQ(script.DoEventsCount() - yieldsBefore, 2);
    EXPECT_EQ(CustomerNames().size(), 12u);
    EXPECT_EQ(window->lblDataID.text(), "Customer 12");  // the last text shows once the file ends
}

// With the clock frozen, only yield 1 passes, so the click there must be answered at the next line
// rather than at a later refresh.
TEST_F(ImportWindowTest, cancel_answers_at_the_next_line_between_refreshes) {
    Start({folder.WriteFile("many.iif", IifCustomers({"Acme", "Beta", "Gamma", "Delta"}))});
    clock.SetStep(0);
    PressCancelAtYield(1);  // the only yield that reaches the window system
    Expect(kCancelQuestion, "Cancel?", ui::MsgResult::Yes);
    Expect("Import aborted!", kTitle);
    ClickStart();
    EXPECT_TRUE(CustomerNames().empty());  // asked before the second line, the !HDR line's next
}

TEST_F(ImportWindowTest, start_imports_files_until_the_user_wants_no_other) {
    gbAbort = true;  // Main clears the flags
    gbServiceParts = true;
    Start({folder.WriteFile("first.Iif", IifCustomers({"Acme", "Beta"}))});
    EXPECT_FALSE(gbAbort);
    EXPECT_FALSE(gbServiceParts);
    // During an import, Start stays disabled at every yield.
    script.OnDoEvents([this](int) { EXPECT_FALSE(window->cmdStart.isEnabled()); });

    choices = {folder.WriteFile("secondIIF", IifCustomers({"Gamma"}))};  // only the last three letters count
    // Yes after the first file opens the chooser again, and No after the second ends the program;
    // both questions have the same text.
    Expect(kAnother, kAnotherTitle, ui::MsgResult::Yes);
    Expect(kAnother, kAnotherTitle, ui::MsgResult::No);
    Expect("Import complete!", kTitle);
    ClickStart();

    EXPECT_EQ(program.ends, 1);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(dialogsShown, 2);
    EXPECT_EQ(CustomerNames(), (std::vector<std::string>{"Acme", "Beta", "Gamma"}));
    // The labels keep what the last file showed: its header's program and version, its data type
    // and its last record.
    EXPECT_EQ(window->lblProgName.text(), "QuickBooks Pro");
    EXPECT_EQ(window->lblProgVer.text(), "Version 9.0");
    EXPECT_EQ(window->lblDataType.text(), "Customers");
    EXPECT_EQ(window->lblDataID.text(), "Gamma");
    EXPECT_EQ(window->lblFileName.text().toStdString(), folder.File("secondIIF"));
}

// Yes to the question keeps Acme, which is already written, stores nothing more, leaves the
// database closed and ends the program.
TEST_F(ImportWindowTest, cancel_answered_yes_keeps_the_rows_written_and_ends_the_program) {
    Start({folder.WriteFile("export.iif", IifCustomers({"Acme", "Beta", "Gamma"}))});
    PressCancelAtYield(4);  // while the line of Acme is read
    Expect(kCancelQuestion, "Cancel?", ui::MsgResult::Yes);
    Expect("Import aborted!", kTitle);
    ClickStart();

    EXPECT_EQ(program.ends, 1);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(gbAbort);
    EXPECT_EQ(program::gbDBOpen, 0);
    EXPECT_EQ(CustomerNames(), (std::vector<std::string>{"Acme"}));
}

// No to the question lets the file run to its end, with all three names stored.
TEST_F(ImportWindowTest, cancel_answered_no_goes_on_with_the_file) {
    Start({folder.WriteFile("export.iif", IifCustomers({"Acme", "Beta", "Gamma"}))});
    PressCancelAtYield(4);
    Expect(kCancelQuestion, "Cancel?", ui::MsgResult::No);
    Expect(kAnother, kAnotherTitle, ui::MsgResult::No);
    Expect("Import complete!", kTitle);
    ClickStart();

    EXPECT_EQ(program.ends, 1);
    EXPECT_EQ(CustomerNames(), (std::vector<std::string>{"Acme", "Beta", "Gamma"}));
}

// A Cancel click before Start only sets gbAbort. The question comes at Start, before the first
// line, and No lets the import go on.
TEST_F(ImportWindowTest, cancel_while_idle_is_asked_about_before_the_first_line) {
    Start({folder.WriteFile("export.iif", IifCustomers({"Acme"}))});
    QTest::mouseClick(&window->cmdCancel, Qt::LeftButton);
    EXPECT_TRUE(gbAbort);
    Expect(kCancelQuestion, "Cancel?", ui::MsgResult::No);
    Expect(kAnother, kAnotherTitle, ui::MsgResult::No);
    Expect("Import complete!", kTitle);
    ClickStart();
    EXPECT_EQ(CustomerNames(), (std::vector<std::string>{"Acme"}));
}

// Each Start without a chosen file opens the chooser again. A cancelled choice leaves the window
// waiting with Start enabled, and the third click gets a file that imports.
TEST_F(ImportWindowTest, start_without_a_chosen_file_asks_for_one_again) {
    Start({});  // the first dialog is cancelled
    EXPECT_EQ(gsFileName, "");
    EXPECT_EQ(window->lblFileName.text(), "");

    ClickStart();  // cancelled again: nothing happens
    EXPECT_EQ(dialogsShown, 2);
    EXPECT_EQ(program.ends, 0);
    EXPECT_TRUE(window->cmdStart.isEnabled());

    choices = {folder.WriteFile("export.iif", IifCustomers({"Acme"}))};
    Expect(kAnother, kAnotherTitle, ui::MsgResult::No);
    Expect("Import complete!", kTitle);
    ClickStart();
    // Three dialogs: one from Main and one per Start click.
    EXPECT_EQ(dialogsShown, 3);
    EXPECT_EQ(program.ends, 1);
    EXPECT_EQ(CustomerNames(), (std::vector<std::string>{"Acme"}));
}

// Yes opens the chooser, which has nothing queued. The cancelled choice clears gsFileName, and the
// window waits for Start again instead of ending.
TEST_F(ImportWindowTest, another_file_without_a_choice_leaves_the_window_waiting) {
    Start({folder.WriteFile("export.iif", IifCustomers({"Acme"}))});
    Expect(kAnother, kAnotherTitle, ui::MsgResult::Yes);
    ClickStart();
    EXPECT_EQ(program.ends, 0);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->cmdStart.isEnabled());
    EXPECT_EQ(gsFileName, "");
}

// A .txt name goes through the mapping dialog, here Vendors with Name on column 2 and Mailing City
// on column 3. Vendors land in the Customers table with Status 2.
TEST_F(ImportWindowTest, any_other_name_is_mapped_in_the_dialog_and_imported) {
    Start({folder.WriteFile("people.txt", "C-1,Acme Toner,Springfield\r\nC-2,Beta Print,Shelbyville\r\n")});
    const auto user =
        windowtest::AnswerMapping({&frmDelimitedImport::optVendors, {{"Name", 2}, {"Mailing City", 3}}});
    Expect(kAnother, kAnotherTitle, ui::MsgResult::No);
    Expect("Import complete!", kTitle);
    ClickStart();

    EXPECT_TRUE(user.Done());
    EXPECT_EQ(CustomerNames(), (std::vector<std::string>{"Acme Toner", "Beta Print"}));
    EXPECT_EQ(Texts("SELECT * FROM Customers ORDER BY InternalCustID", "Status"),
              (std::vector<std::string>{"2", "2"}));
    EXPECT_EQ(Texts("SELECT * FROM Customers ORDER BY InternalCustID", "MailingCity"),
              (std::vector<std::string>{"Springfield", "Shelbyville"}));
    EXPECT_EQ(window->lblDataType.text(), "Vendors");
}

TEST_F(ImportWindowTest, cancel_in_the_mapping_dialog_imports_nothing_and_ends_the_program) {
    // A name with no extension also goes through the mapping dialog.
    Start({folder.WriteFile("people", "C-1,Acme Toner\r\n")});
    const auto user = WhenModal::Shows<frmDelimitedImport>(
        [](frmDelimitedImport& dialog) { QTest::mouseClick(&dialog.cmdCancel, Qt::LeftButton); });
    Expect("Import aborted!", kTitle);
    ClickStart();
    EXPECT_EQ(program.ends, 1);
    EXPECT_TRUE(CustomerNames().empty());
}

// An upper-case .CSV file that is not in the list format the window reads directly is mapped like
// other delimited files. The header box makes the Code,Text line skipped, so only T-1 and D-2 are
// stored.
TEST_F(ImportWindowTest, a_csv_file_that_is_no_peachtree_list_goes_through_the_mapping_dialog) {
    Start({folder.WriteFile("items.CSV", "Code,Text\r\nT-1,Toner\r\nD-2,Drum\r\n")});
    const auto user = windowtest::AnswerMapping(
        {.type = &frmDelimitedImport::optProducts, .links = {{"Item Code", 1}, {"Description", 2}}, .header = true});
    Expect(kAnother, kAnotherTitle, ui::MsgResult::No);
    Expect("Import complete!", kTitle);
    ClickStart();
    EXPECT_EQ(Texts("SELECT * FROM Products ORDER BY ProductID", "ItemCode"), (std::vector<std::string>{"T-1", "D-2"}));
    // The program label still follows the .csv name even though the mapping dialog did the import.
    EXPECT_EQ(window->lblProgName.text(), "Peachtree");
}

// Unlike a mapped file of another name, a cancelled mapping of a .csv file ends the program with
// no aborted box and leaves the database closed.
TEST_F(ImportWindowTest, cancel_in_the_mapping_dialog_of_a_csv_file_ends_the_program_without_a_message) {
    Start({folder.WriteFile("items.csv", "Code,Text\r\nT-1,Toner\r\n")});
    const auto user = WhenModal::Shows<frmDelimitedImport>(
        [](frmDelimitedImport& dialog) { QTest::mouseClick(&dialog.cmdCancel, Qt::LeftButton); });
    ClickStart();
    EXPECT_EQ(program.ends, 1);
    EXPECT_EQ(program::gbDBOpen, 0);
    EXPECT_TRUE(Texts("SELECT * FROM Products", "ProductID").empty());
}

TEST_F(ImportWindowTest, closing_the_window_during_an_import_cancels_it_and_keeps_the_rows_written) {
    Start({folder.WriteFile("export.iif", IifCustomers({"Acme", "Beta", "Gamma"}))});
    // Yield 5 falls after Acme and Beta are written. close() returns false, and the window stays
    // until the engine stops at the next line.
    AtYield(5, [this] { EXPECT_FALSE(window->close()); });  // the window waits for the engine to stop
    Expect("Import aborted!", kTitle);  // no cancel question: the close has answered it
    ClickStart();

    EXPECT_EQ(program.ends, 1);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(program::gbDBOpen, 0);
    EXPECT_EQ(CustomerNames(), (std::vector<std::string>{"Acme", "Beta"}));
}

// An idle window closes at once and does not end the program by itself.
TEST_F(ImportWindowTest, closing_the_idle_window_closes_it) {
    Start({});
    EXPECT_TRUE(window->close());
    EXPECT_EQ(program.ends, 0);
}

}  // namespace
}  // namespace importer

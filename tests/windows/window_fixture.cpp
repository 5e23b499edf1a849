/*
 * Supplies the shared window-test support. A global gtest environment owns the single
 * QApplication, and the WindowTest fixture resets the import state at both ends and closes open
 * files at the end. The helpers click list entries and grid cells at their on-screen centres, as a
 * user would. WhenModal polls every 5 ms for the active modal widget and stops once its driver
 * accepts one; AnswerMapping uses it to fill in and confirm the mapping dialog.
 */
#include "window_fixture.h"

#include <QTest>

#include <array>
#include <memory>

#include "import/import_state.h"
#include "platform/vb/file.h"

namespace windowtest {

namespace {

// The application lives from before the first test to after the last, and goes before the
// program's own static objects (Qt's among them) do.
class QtApplication final : public ::testing::Environment {
public:
    void SetUp() override {
        // Falls back to the offscreen platform unless one was set, so the tests need no display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        m_app = std::make_unique<QApplication>(m_argc, m_argv.data());
        // Otherwise closing the last test window would quit the application that later tests still
        // use.
        QApplication::setQuitOnLastWindowClosed(false);
    }
    void TearDown() override { m_app.reset(); }

private:
    int m_argc = 1;
    // Twelve characters plus the terminating null; argc and argv are members because QApplication
    // keeps referring to them for its whole life.
    char m_name[13] = "windows_test";
    std::array<char*, 2> m_argv{m_name, nullptr};
    std::unique_ptr<QApplication> m_app;
};

// Registered during static initialization; gtest takes ownership and calls SetUp before the first
// test and TearDown after the last.
[[maybe_unused]] ::testing::Environment* const kQtApplication =
    ::testing::AddGlobalTestEnvironment(std::make_unique<QtApplication>().release());  // gtest owns it

}  // namespace

WindowTest::WindowTest() { importer::ResetImportState(); }

WindowTest::~WindowTest() {
    // Closes whatever files the test left open before the import state is reset.
    vb::CloseAll();
    importer::ResetImportState();
}

void WindowTest::Expect(const std::string& prompt, const std::string& title, ui::MsgResult answer) {
    script.Expect({.prompt = prompt, .answer = answer, .title = title});
}

void ClickListEntry(QListWidget& list, const QString& text) {
    const QList<QListWidgetItem*> found = list.findItems(text, Qt::MatchExactly);
    // Exactly one exact match is required; otherwise the assertion fails, naming the text, and the
    // helper returns without clicking.
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    list.scrollToItem(found.front());
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(found.front()).center());
}

void ClickGridCell(QTableWidget& grid, int row, int column) {
    // Grid rows count the header as row 0, so row 1 is model row 0.
    const QModelIndex index = grid.model()->index(row - 1, column);
    ASSERT_TRUE(index.isValid()) << "row " << row << " column " << column;
    grid.scrollTo(index);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(index).center());
}

WhenModal::WhenModal(std::function<bool(QWidget&)> tryDrive)
    : m_tryDrive(std::move(tryDrive)), m_timer(std::make_unique<QTimer>()) {
    m_timer->setInterval(5);
    // The lambda captures this; copying and moving are deleted and WhenModal is only returned as a
    // prvalue, so this stays valid while the timer lives.
    QObject::connect(m_timer.get(), &QTimer::timeout, m_timer.get(), [this] {
        QWidget* modal = QApplication::activeModalWidget();
        // Skips ticks with no visible modal widget or one the driver rejects; stopping after the
        // first success is what makes the drive happen once.
        if (!modal || !modal->isVisible() || !m_tryDrive(*modal)) return;
        m_done = true;
        m_timer->stop();
    });
    m_timer->start();
}

WhenModal AnswerMapping(MappingAnswer answer) {
    return WhenModal::Shows<importer::frmDelimitedImport>([answer](importer::frmDelimitedImport& dialog) {
        // The pointer to member picks the data type's radio button; each link then clicks the
        // field caption and its row's cell in column 0.
        QTest::mouseClick(&(dialog.*answer.type), Qt::LeftButton);
        for (const auto& [field, row] : answer.links) {
            ClickListEntry(dialog.lstLMFields, field);
            ClickGridCell(dialog.grdData, row, 0);
        }
        if (answer.header) QTest::mouseClick(&dialog.chkHeader, Qt::LeftButton);
        QTest::mouseClick(&dialog.cmdOK, Qt::LeftButton);
    });
}

}  // namespace windowtest

// What the window tests share: the Qt application on the offscreen platform (one for the test
// program); a fixture with a fresh program folder, the scripted UI service (which also counts the
// ends of the program) and the import state as the program starts; and the user's hand: clicks on
// list entries and grid cells, and the driving of a modal dialog once it shows.
#pragma once

#include <QListWidget>
#include <QTableWidget>
#include <QTimer>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "import/frmDelimitedImport.h"

#include "platform/ui/ui_service.h"
#include "platform/vb/test_clock.h"
#include "support/database_fixture.h"

namespace windowtest {

// Stands before the scripted service and counts the ends of the program, which the windows'
// handlers stop at.
class EndRecorder final : public ui::UiService {
public:
    explicit EndRecorder(ui::UiService& service) : m_service(service), m_installed(*this) {}
    ui::MsgResult MsgBox(const std::string& prompt, ui::MsgStyle style, const std::string& title) override {
        return m_service.MsgBox(prompt, style, title);
    }
    void DoEvents() override { m_service.DoEvents(); }
    void EndProgram() override {
        ++ends;
        m_service.EndProgram();
    }

    int ends = 0;

private:
    ui::UiService& m_service;
    ui::ScopedUi m_installed;
};

class WindowTest : public support::DatabaseTest {
protected:
    WindowTest();
    ~WindowTest() override;

    // Queues a box with the exact prompt and title, answered with `answer`.
    void Expect(const std::string& prompt, const std::string& title, ui::MsgResult answer = ui::MsgResult::Ok);

    // The program's clock: a fixed day and time; each read of the steady time moves it on by a
    // second, so that every yield of an import through the main window reaches the window system.
    vb::ManualClock clock;
    vb::ScopedClock installedClock{clock};
    EndRecorder program{script};
};

// Clicks the list entry with the text.
void ClickListEntry(QListWidget& list, const QString& text);
// Clicks the cell of the grid; rows counted as the grid counts them (row 0 is the header row).
void ClickGridCell(QTableWidget& grid, int row, int column);

// Runs `drive` on the modal dialog of type Dialog as soon as one shows, once.
class WhenModal {
public:
    template <typename Dialog>
    static WhenModal Shows(std::function<void(Dialog&)> drive) {
        return WhenModal([drive](QWidget& modal) {
            auto* dialog = qobject_cast<Dialog*>(&modal);
            if (dialog) drive(*dialog);
            return dialog != nullptr;
        });
    }
    WhenModal(const WhenModal&) = delete;
    WhenModal& operator=(const WhenModal&) = delete;
    bool Done() const { return m_done; }

private:
    explicit WhenModal(std::function<bool(QWidget&)> tryDrive);
    std::function<bool(QWidget&)> m_tryDrive;
    std::unique_ptr<QTimer> m_timer;
    bool m_done = false;
};

// The user's answer in the mapping dialog: the data type's option, each field caption clicked onto
// its grid row (in the first data column), the header box when `header`, then OK.
struct MappingAnswer {
    QRadioButton importer::frmDelimitedImport::*type;
    std::vector<std::pair<QString, int>> links;  // field caption, grid row
    bool header = false;
};
// Gives the answer in the mapping dialog as soon as it shows, once.
WhenModal AnswerMapping(MappingAnswer answer);

}  // namespace windowtest

/*
 * Tests the Qt UI service against real QMessageBox dialogs run by a QApplication. MsgBox blocks in
 * the dialog's modal loop, so each case creates a BoxWatcher first. The watcher's timer fires
 * inside that loop, records the box's title, text, format, icon and buttons, then clicks or
 * presses a key to close it, and only then does MsgBox return. Other tests check that DoEvents
 * drains queued calls and that EndProgram closes open windows and exits with code 0.
 */
#include "platform/ui/qt_ui_service.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QMessageBox>
#include <QMetaObject>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

using ui::MsgResult;
using ui::MsgStyle;

// Offscreen application for one test.
class QtUiServiceTest : public ::testing::Test {
protected:
    // argc and argv are static because QApplication keeps references to them for its whole
    // lifetime. argv also ends in a null entry.
    static inline int argc = 1;
    static inline char name[] = "ui_test";
    static inline char* argv[] = {name, nullptr};
    // Members are built in declaration order, so the application exists before the service and
    // outlives it when destroyed in reverse.
    QApplication app{argc, argv};
    ui::QtUiService service;
};

// What a message box showed.
struct SeenBox {
    QString title;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
};

using BoxAction = std::function<void(QMessageBox&)>;

BoxAction Click(QMessageBox::StandardButton button) {
    return [button](QMessageBox& box) { QTest::mouseClick(box.button(button), Qt::LeftButton); };
}

BoxAction Press(Qt::Key key) {
    return [key](QMessageBox& box) { QTest::keyClick(&box, key); };
}

// Watches for the next message box to open, notes what it shows and acts on it.
class BoxWatcher {
public:
    explicit BoxWatcher(BoxAction act) : m_act(std::move(act)) {
        // The watcher polls every 5 ms because the box exists only after MsgBox has entered its
        // modal loop. This is why a watcher must be built before MsgBox is called.
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start(5);
    }
    const SeenBox& Seen() const { return m_seen; }

private:
    void Poll() {
        // If there is no modal widget, or it is not a message box, the watcher keeps polling on
        // the next tick.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        // The timer stops before acting, so each box is recorded once and the action is not
        // repeated on a later tick.
        m_timer.stop();
        m_seen = {box->windowTitle(), box->text(), box->textFormat(), box->icon(),
                  box->standardButtons()};
        // Recording happens first because the action closes the box.
        m_act(*box);
    }

    BoxAction m_act;
    QTimer m_timer;
    SeenBox m_seen;
};

TEST_F(QtUiServiceTest, shows_the_box_of_each_style_and_returns_the_button_pressed) {
    struct Case {
        const char* what;
        std::string prompt;
        MsgStyle style;
        std::string title;
        BoxAction act;
        MsgResult result;
        QString shownTitle;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
    };
    // An empty title is replaced by a default title. The "<b>" text must be shown literally, since
    // every case expects PlainText. Escape on an OK box still yields Ok, while on a Yes/No box
    // Enter takes Yes and Escape takes No.
    const Case cases[] = {
        {"OK, no title", "Import complete!", MsgStyle::Ok, "", Click(QMessageBox::Ok),
         MsgResult::Ok, "Lumetra Import", QMessageBox::NoIcon, QMessageBox::Ok},
        {"OK with information icon", "Error 3022: Duplicate <b>key</b>", MsgStyle::OkInformation,
         "Lumetra Error", Press(Qt::Key_Escape), MsgResult::Ok, "Lumetra Error",
         QMessageBox::Information, QMessageBox::Ok},
        {"Yes/No, Yes clicked", "Are you sure you want to cancel the import?", MsgStyle::YesNo,
         "Cancel?", Click(QMessageBox::Yes), MsgResult::Yes, "Cancel?", QMessageBox::NoIcon,
         QMessageBox::Yes | QMessageBox::No},
        {"Yes/No, No clicked", "Save changes?", MsgStyle::YesNo, "", Click(QMessageBox::No),
         MsgResult::No, "Lumetra Import", QMessageBox::NoIcon, QMessageBox::Yes | QMessageBox::No},
        {"Yes/No, Enter takes Yes", "Save?", MsgStyle::YesNo, "Save?", Press(Qt::Key_Return),
         MsgResult::Yes, "Save?", QMessageBox::NoIcon, QMessageBox::Yes | QMessageBox::No},
        {"Yes/No, Escape takes No", "Save?", MsgStyle::YesNo, "Save?", Press(Qt::Key_Escape),
         MsgResult::No, "Save?", QMessageBox::NoIcon, QMessageBox::Yes | QMessageBox::No},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The watcher is scoped to one iteration, so its timer never outlives its case.
        BoxWatcher watcher(c.act);
        EXPECT_EQ(service.MsgBox(c.prompt, c.style, c.title), c.result);
        const SeenBox& seen = watcher.Seen();
        EXPECT_EQ(seen.title, c.shownTitle);
        EXPECT_EQ(seen.text, QString::fromStdString(c.prompt));
        EXPECT_EQ(seen.format, Qt::PlainText);
        EXPECT_EQ(seen.icon, c.icon);
        EXPECT_EQ(seen.buttons, c.buttons);
    }
}

TEST_F(QtUiServiceTest, do_events_runs_pending_events) {
    bool ran = false;
    // A queued invocation runs only when the event loop processes it, and the check right after
    // confirms it has not run yet.
    QMetaObject::invokeMethod(&app, [&ran] { ran = true; }, Qt::QueuedConnection);
    EXPECT_FALSE(ran);
    service.DoEvents();
    EXPECT_TRUE(ran);
}

// A window that says on the error stream when it is closed.
class ReportingWindow : public QWidget {
protected:
    void closeEvent(QCloseEvent* event) override {
        std::fputs("window closed\n", stderr);
        QWidget::closeEvent(event);
    }
};

using QtUiServiceDeathTest = QtUiServiceTest;

TEST_F(QtUiServiceDeathTest, end_program_closes_the_windows_and_exits) {
    // The "threadsafe" style re-executes the test binary for the child process. The child
    // therefore builds its own QApplication and window instead of inheriting forked state.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ReportingWindow window;
    window.show();
    // The test passes only if the child exits with code 0 and its error stream contains "window
    // closed". That means EndProgram closed the window before exiting.
    EXPECT_EXIT(service.EndProgram(), ::testing::ExitedWithCode(0), "window closed");
}

}  // namespace

/*
 * Shows message boxes with Qt's QMessageBox, yields by running Qt's pending events, and ends the
 * program by closing the windows before exiting the process.
 */
#include "platform/ui/qt_ui_service.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

#include <cstdlib>

namespace ui {

MsgResult QtUiService::MsgBox(const std::string& prompt, MsgStyle style, const std::string& title) {
    const QMessageBox::Icon icon =
        style == MsgStyle::OkInformation ? QMessageBox::Information : QMessageBox::NoIcon;
    const QMessageBox::StandardButtons buttons =
        style == MsgStyle::YesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok;
    // The active window, when there is one, parents the box so it stays over that window; an empty
    // title falls back to kDefaultTitle.
    QMessageBox box(icon, QString::fromStdString(title.empty() ? kDefaultTitle : title),
                    QString::fromStdString(prompt), buttons, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    if (style == MsgStyle::YesNo) box.setDefaultButton(QMessageBox::Yes);
    const int pressed = box.exec();
    // OK-style boxes answer Ok however they were closed.
    if (style != MsgStyle::YesNo) return MsgResult::Ok;
    return pressed == QMessageBox::Yes ? MsgResult::Yes : MsgResult::No;
}

void QtUiService::DoEvents() { QCoreApplication::processEvents(); }

void QtUiService::EndProgram() {
    QApplication::closeAllWindows();
    // std::exit runs static destructors but not those of objects on the stack.
    std::exit(EXIT_SUCCESS);
}

}  // namespace ui

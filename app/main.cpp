// The program: a Qt application with the Qt UI service installed and the main window shown.
#include <QApplication>
#include <QMainWindow>

#include "platform/ui/qt_ui_service.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    ui::QtUiService service;
    ui::ScopedUi installed(service);

    QMainWindow window;
    window.setWindowTitle("Lumetra Import from QuickBooks");
    window.resize(404, 235);  // 6060 by 3525 twips
    window.show();
    return QApplication::exec();
}

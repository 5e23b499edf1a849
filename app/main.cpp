// The program: a Qt application with the Qt UI service installed, started by Main, and driven by
// the main window's events until the Start loop ends it.
#include <QApplication>

#include "import/frmImport.h"
#include "platform/ui/qt_ui_service.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    ui::QtUiService service;
    ui::ScopedUi installed(service);

    const std::unique_ptr<importer::frmImport> window = importer::Main();
    return QApplication::exec();
}

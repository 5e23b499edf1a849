// The main window of the import, "Lumetra Import from QuickBooks", and the program's start-up.
// The window shows the chosen file (a long path loses its middle, and keeps the whole file name
// wherever the name fits) and the progress the engines write into its labels; its Start button
// imports one file after another until the user stops, and its Cancel button asks the running
// engine to stop. The program ends when the Start loop ends.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "import/import_view.h"

namespace importer {

// Asks the user for the file to import over the owner window and gives its full name, "" when
// the user cancels. The program's chooser is the file-open dialog; tests put their own in its place.
using FileChooser = std::function<std::string(QWidget& owner)>;

// The file-open dialog dlgFileName: "Open QuickBooks/Peachtree Export File", IIF, CSV or any
// file, either letter case of the extension, opening in the user's home folder.
std::string ChooseImportFile(QWidget& owner);

class frmImport : public QWidget, public ImportLabels {
    Q_OBJECT

public:
    explicit frmImport(FileChooser chooseFile);

    // Imports files until one is cancelled or the user wants no other, then ends the program.
    // Without a chosen file it asks for one first, and without one it does nothing. A file from
    // which nothing was stored is reported as such, not as complete.
    void cmdStart_Click();
    // Asks the running engine to stop: sets gbAbort.
    void cmdCancel_Click();

    // Shows the file dialog and puts the chosen name into gsFileName and lblFileName.
    void ChooseFile();

    void SetProgName(const std::string& text) override;
    void SetProgVer(const std::string& text) override;
    void SetDataType(const std::string& text) override;
    void SetDataID(const std::string& text) override;

    std::array<QLabel, 2> lblCaption;  // (0) "Now Importing:", (1) "Importing from:"
    QLabel lblFileName;
    QLabel lblProgName;
    QLabel lblProgVer;
    QLabel lblDataType;
    QLabel lblDataID;
    QPushButton cmdStart;
    QPushButton cmdCancel;

protected:
    // Closing the window while a file is imported cancels the import: the engine stops before its
    // next line as after a confirmed Cancel (the rows written so far stay), and the program ends.
    void closeEvent(QCloseEvent* event) override;

private:
    friend class ImportingUi;

    // One pass: the engine that the name's last three letters choose. Gives the number of records
    // stored.
    long ImportChosenFile();
    void EndTheProgram();
    void ShowFileName();
    // While a file is imported, the engines' label texts wait here and are shown (and the window
    // system gets its yield) at most kRefreshesPerSecond times a second: repainting for every
    // record would cost more than the import itself.
    bool RefreshDue();
    void ShowWaitingLabels();
    void SetWaitingText(std::size_t index, const std::string& text);

    struct WaitingText {
        QLabel* label;
        std::string text;
        bool waiting = false;
    };

    FileChooser m_chooseFile;
    bool m_importing = false;  // a file is being imported
    bool m_closing = false;    // the window was closed during the import
    std::array<WaitingText, 4> m_waitingTexts{{{&lblProgName, {}}, {&lblProgVer, {}}, {&lblDataType, {}}, {&lblDataID, {}}}};
    std::optional<double> m_lastRefresh;  // steady time of the last refresh during the import
};

// The program's folder: the folder of the executable, ending in "/".
std::string ProgramFolder();

// Starts the program: takes its folder into gsAppPath, clears gbAbort and gbServiceParts, creates
// Lumetra.mdb there when it is missing, shows the main window and at once the file dialog, and
// gives the window to the caller, who keeps it while the event loop runs.
std::unique_ptr<frmImport> Main(const std::string& programFolder = ProgramFolder(),
                                FileChooser chooseFile = ChooseImportFile);

}  // namespace importer

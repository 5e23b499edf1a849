#include "import/frmImport.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QScreen>

#include "database/connection.h"
#include "database/create_db.h"
#include "import/csv_import.h"
#include "import/delimited_import.h"
#include "import/frmCommon.h"
#include "import/frmDelimitedImport.h"
#include "import/iif_import.h"
#include "import/import_state.h"
#include "platform/ui/ui_service.h"
#include "platform/vb/date.h"
#include "platform/vb/error.h"
#include "platform/vb/file.h"
#include "platform/vb/text.h"
#include "program/error_handler.h"

namespace importer {

namespace {

constexpr const char* kCancelQuestion = "Are you sure you want to cancel the import?";
constexpr const char* kTitle = "Lumetra Import";

void SetLabel(QLabel& label, const std::string& text) { label.setText(QString::fromStdString(text)); }

// The path as it fits `width`: whole; else the start of the folder, an ellipsis and the whole file
// name; else an ellipsis and the file name; else the file name alone, or without its middle.
QString FittedPath(const QString& path, const QFontMetrics& metrics, int width) {
    if (metrics.horizontalAdvance(path) <= width) return path;
    const qsizetype slash = path.lastIndexOf('/');
    const QString name = path.mid(slash + 1);
    if (slash >= 0) {
        const QString separatedName = path.mid(slash);  // "/" and the name
        const QString folder =
            metrics.elidedText(path.left(slash), Qt::ElideRight, width - metrics.horizontalAdvance(separatedName));
        if (!folder.isEmpty() && metrics.horizontalAdvance(folder + separatedName) <= width) return folder + separatedName;
    }
    return metrics.horizontalAdvance(name) <= width ? name : metrics.elidedText(name, Qt::ElideMiddle, width);
}

// Label refreshes and yields to the window system while a file is imported: often enough for the
// eye and for the Cancel button, rarely enough to cost little.
constexpr double kRefreshesPerSecond = 30;

}  // namespace

// Stands before the UI service while a file is imported: yields to the window system (showing the
// labels' waiting texts first) at most kRefreshesPerSecond times a second, and shows the waiting
// texts before any box. Once the window has been closed, the engine's question whether to cancel
// is answered Yes without being shown.
class ImportingUi final : public ui::UiService {
public:
    ImportingUi(ui::UiService& service, frmImport& window) : m_service(service), m_window(window) {}

    ui::MsgResult MsgBox(const std::string& prompt, ui::MsgStyle style, const std::string& title) override {
        if (m_window.m_closing && style == ui::MsgStyle::YesNo && prompt == kCancelQuestion) return ui::MsgResult::Yes;
        m_window.ShowWaitingLabels();
        return m_service.MsgBox(prompt, style, title);
    }
    void DoEvents() override {
        if (!m_window.RefreshDue()) return;
        m_window.ShowWaitingLabels();
        m_service.DoEvents();
    }
    void EndProgram() override { m_service.EndProgram(); }

private:
    ui::UiService& m_service;
    frmImport& m_window;
};

std::string ChooseImportFile(QWidget& owner) {
    QFileDialog dialog(&owner, "Open QuickBooks/Peachtree Export File", QDir::homePath(),
                       "QuickBooks IIF Files (*.IIF *.iif);;Peachtree CSV Files (*.CSV *.csv);;All Files (*)");
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front().toStdString();
}

frmImport::frmImport(FileChooser chooseFile) : m_chooseFile(std::move(chooseFile)) {
    setWindowTitle("Lumetra Import from QuickBooks");
    setFixedSize(TwipsSize(6060, 3525));
    setFont(WindowFont("MS Sans Serif", 9.75, true));

    const auto place = [this](QWidget& control, QRect where) {
        control.setParent(this);
        control.setGeometry(where);
    };
    lblCaption[1].setText("Importing from:");
    place(lblCaption[1], TwipsRect(240, 120, 1695, 255));
    place(lblFileName, TwipsRect(2040, 120, 3735, 255));
    place(lblProgName, TwipsRect(2040, 480, 3615, 255));
    place(lblProgVer, TwipsRect(2040, 840, 3615, 255));
    lblCaption[0].setText("Now Importing:");
    place(lblCaption[0], TwipsRect(240, 1320, 1575, 255));
    place(lblDataType, TwipsRect(600, 1680, 5175, 495));
    lblDataType.setFont(WindowFont("MS Sans Serif", 18, true));
    place(lblDataID, TwipsRect(1080, 2400, 3975, 255));
    cmdStart.setText("&Start Import");
    place(cmdStart, TwipsRect(840, 2880, 1935, 495));
    cmdCancel.setText("&Cancel");
    place(cmdCancel, TwipsRect(3240, 2880, 1935, 495));
    FitFonts({&lblCaption[0], &lblCaption[1]}, {&lblFileName, &lblProgName, &lblProgVer, &lblDataID, &cmdStart, &cmdCancel});

    connect(&cmdStart, &QPushButton::clicked, this, [this] { RunEventHandler([this] { cmdStart_Click(); }); });
    connect(&cmdCancel, &QPushButton::clicked, this, [this] { RunEventHandler([this] { cmdCancel_Click(); }); });
}

void frmImport::SetProgName(const std::string& text) { SetWaitingText(0, text); }
void frmImport::SetProgVer(const std::string& text) { SetWaitingText(1, text); }
void frmImport::SetDataType(const std::string& text) { SetWaitingText(2, text); }
void frmImport::SetDataID(const std::string& text) { SetWaitingText(3, text); }

void frmImport::SetWaitingText(std::size_t index, const std::string& text) {
    WaitingText& waiting = m_waitingTexts[index];
    waiting.text = text;
    waiting.waiting = true;
    if (!m_importing) ShowWaitingLabels();
}

void frmImport::ShowWaitingLabels() {
    for (WaitingText& waiting : m_waitingTexts) {
        if (!waiting.waiting) continue;
        SetLabel(*waiting.label, waiting.text);
        waiting.waiting = false;
    }
}

bool frmImport::RefreshDue() {
    const double now = vb::GetClock().SteadySeconds();
    if (m_lastRefresh && now - *m_lastRefresh < 1 / kRefreshesPerSecond) return false;
    m_lastRefresh = now;
    return true;
}

void frmImport::ChooseFile() {
    gsFileName = m_chooseFile(*this);
    ShowFileName();
}

// The whole path when it fits the label. Else the whole file name, with as much of the start of
// its folder before it as fits, down to an ellipsis alone; the folder goes before the name does.
// A name too long for the label loses its own middle. The whole path stays in the label's tool tip.
void frmImport::ShowFileName() {
    const QString path = QString::fromStdString(gsFileName);
    lblFileName.setText(FittedPath(path, lblFileName.fontMetrics(), lblFileName.width()));
    lblFileName.setToolTip(path);
}

void frmImport::cmdStart_Click() {
    if (gsFileName.empty()) ChooseFile();
    if (gsFileName.empty()) return;
    for (;;) {
        const long stored = ImportChosenFile();
        if (gbAbort) {
            ui::Ui().MsgBox("Import aborted!", ui::MsgStyle::Ok, kTitle);
            break;
        }
        if (stored == 0) {
            if (ui::Ui().MsgBox("Nothing was imported from " + gsFileName +
                                    ": it holds no customer, vendor, prospect or product that could be stored."
                                    "  Do you wish to import another file?",
                                ui::MsgStyle::YesNo, "Import another file?") == ui::MsgResult::No)
                break;
        } else if (ui::Ui().MsgBox("Import complete.  Do you wish to import another file?", ui::MsgStyle::YesNo,
                                   "Import another file?") == ui::MsgResult::No) {
            ui::Ui().MsgBox("Import complete!", ui::MsgStyle::Ok, kTitle);
            break;
        }
        ChooseFile();
        if (gsFileName.empty()) return;  // no other file after all: the window waits for Start
    }
    EndTheProgram();
}

long frmImport::ImportChosenFile() {
    // Start stays disabled, and a close of the window cancels, while the file is imported; the
    // labels show their last texts when it ends.
    struct Importing {
        frmImport& window;
        explicit Importing(frmImport& w) : window(w) {
            window.cmdStart.setEnabled(false);
            window.m_importing = true;
            window.m_lastRefresh.reset();
        }
        ~Importing() {
            window.m_importing = false;
            window.ShowWaitingLabels();
            window.cmdStart.setEnabled(true);
        }
    } importing(*this);
    ImportingUi importingUi(ui::Ui(), *this);
    const ui::ScopedUi installed(importingUi);

    giFileNum = static_cast<std::int16_t>(vb::FreeFile());
    DelimitedImportDialog mapping(*this);
    const std::string kind = vb::UCase(vb::Right(gsFileName, 3));
    if (kind == "IIF") return ImportIIF(*this);
    if (kind == "CSV") return ImportCSV(*this, mapping);
    if (const std::optional<MappedDataType> type = mapping.Show()) return ImportDelimited(*type, *this);
    return 0;
}

void frmImport::EndTheProgram() {
    program::gWS.Close();
    close();
    ui::Ui().EndProgram();
}

void frmImport::cmdCancel_Click() { gbAbort = true; }

void frmImport::closeEvent(QCloseEvent* event) {
    if (!m_importing) {
        event->accept();
        return;
    }
    m_closing = true;
    gbAbort = true;
    event->ignore();  // the Start loop closes the window once the engine has stopped
}

std::string ProgramFolder() { return QCoreApplication::applicationDirPath().toStdString() + "/"; }

std::unique_ptr<frmImport> Main(const std::string& programFolder, FileChooser chooseFile) {
    program::gsAppPath = programFolder;
    if (!program::gsAppPath.ends_with('/')) program::gsAppPath += '/';
    gbAbort = false;
    gbServiceParts = false;
    program::gWS = dao::Workspace{};
    if (!vb::FileExists(database::MainDBPath())) {
        try {
            database::CreateMainDB();
        } catch (const vb::Error& error) {
            program::ShowError(error);
            ui::Ui().EndProgram();
        }
    }
    auto window = std::make_unique<frmImport>(std::move(chooseFile));
    if (const QScreen* screen = window->screen())  // the middle of the screen, the file dialog over it
        window->move(screen->availableGeometry().center() - window->rect().center());
    window->show();
    window->ChooseFile();
    return window;
}

}  // namespace importer

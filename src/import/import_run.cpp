#include "import/import_run.h"

#include <chrono>

#include "database/connection.h"
#include "import/import_state.h"
#include "platform/ui/ui_service.h"
#include "platform/vb/error.h"

namespace importer {

namespace {

constexpr const char* kStopTitle = "Lumetra Import";
constexpr const char* kRowsKept = "\r\n\r\nThe rows imported before that line have been kept.";

// While a file is read, its customer records are written in batches. Every message box, and the
// end of the program, first writes the records that wait, so that none is lost.
class WriteBeforeBoxes final : public ui::UiService {
public:
    explicit WriteBeforeBoxes(TableWriters& writers) : m_writers(writers), m_outer(ui::Ui()), m_installed(*this) {}

    ui::MsgResult MsgBox(const std::string& prompt, ui::MsgStyle style, const std::string& title) override {
        m_writers.WriteRecords();
        return m_outer.MsgBox(prompt, style, title);
    }
    void DoEvents() override { m_outer.DoEvents(); }
    void EndProgram() override {
        m_writers.WriteRecords();
        m_outer.EndProgram();
    }

private:
    TableWriters& m_writers;
    ui::UiService& m_outer;
    ui::ScopedUi m_installed;
};

void ShowStop(const std::string& prompt) {
    ui::Ui().MsgBox(prompt, ui::MsgStyle::Ok, kStopTitle);
    gbAbort = true;
}

void StopImportAt(const ImportFile& file, long line, const std::string& reason) {
    ShowStop("The import of " + file.Path() + " stopped at line " + std::to_string(line) + ": " + reason + "." +
             kRowsKept);
}

}  // namespace

std::unique_ptr<ImportFile> OpenImportFile(const std::string& path, std::int16_t fileNumber, char separator) {
    std::unique_ptr<ImportFile> file;
    try {
        file = std::make_unique<ImportFile>(path, fileNumber, separator);
    } catch (const vb::Error& e) {
        ShowStop("The file " + path + " cannot be imported: " + e.Description() + ".");
        return nullptr;
    }
    if (const long line = file->Encoding().binaryLine; line != 0) {
        ShowStop("The file " + path + " cannot be imported: line " + std::to_string(line) +
                 " holds binary data, so this is not a text file.");
        return nullptr;
    }
    return file;
}

void StopImport(const ImportFile& file, const std::string& reason) { StopImportAt(file, file.LineNumber(), reason); }

FileEnd ReadLines(ImportFile& file, const LineHandler& handleLine, const StopHandler& stop) {
    try {
        for (;;) {
            if (file.AtEnd()) return FileEnd::Completed;
            if (gbAbort) {
                if (ui::Ui().MsgBox("Are you sure you want to cancel the import?", ui::MsgStyle::YesNo,
                                    "Cancel?") == ui::MsgResult::Yes)
                    return FileEnd::Cancelled;
                gbAbort = false;
            }
            const std::string line = file.ReadLine();
            ui::Ui().DoEvents();
            handleLine(line);
        }
    } catch (const vb::Error& e) {
        stop(e.Description());
        return FileEnd::Cancelled;
    }
}

namespace {

// Shows why the import stops once the records read before have been written. When the database
// refuses every write, the import stops at the first line whose record it did not store, whatever
// the reason it stopped for, so that importing again from that line loses nothing.
void StopAfterWrites(const ImportFile& file, TableWriters& writers, const std::string& reason) {
    writers.WriteRecords();
    const auto& failure = writers.Failure();
    if (!failure) {
        StopImport(file, reason);
        return;
    }
    const long stored = writers.Stored();
    StopImportAt(file, writers.FirstLineNotStored().value_or(file.LineNumber()),
                 "the database cannot store the records (Error " + std::to_string(failure->Number()) + ": " +
                     failure->Description() + "); " + std::to_string(stored) + (stored == 1 ? " record" : " records") +
                     " of this file had been stored");
}

}  // namespace

FileImport RunImportFile(ImportFile& file, TableWriters& writers, const LineHandler& handleLine) {
    FileEnd end = FileEnd::Completed;
    bool stopShown = false;
    {
        const WriteBeforeBoxes writeBeforeBoxes(writers);
        writers.BatchRecords(kRecordBatchSpan, BatchWriter::Background);
        gnNextProductKey = 0;  // the first product of the file asks the table
        const StopHandler stop = [&](const std::string& reason) {
            stopShown = true;
            StopAfterWrites(file, writers, reason);
        };
        end = ReadLines(
            file,
            [&](const std::string& line) {
                writers.AtLine(file.LineNumber());
                handleLine(line);
                writers.WriteRecordsWhenDue();
                if (const auto& failure = writers.Failure()) throw vb::Error(*failure);  // the stop tells it
            },
            stop);
        writers.WriteRecords();
        if (writers.Failure() && !stopShown) {
            stop({});
            end = FileEnd::Cancelled;
        }
    }
    file.Close();
    if (end == FileEnd::Completed && gasCategories.Count() > 0) writers.SaveCategories(gasCategories);
    writers.Close();
    database::CloseMainDB();
    return {end, writers.Stored()};
}

}  // namespace importer

// The life of one import file, as every engine lives it: opening the file, the cancel protocol
// around each line, the handling of input that cannot be imported, and the end of the file.
//
// Cancel protocol, before each line: at the end of the file the engine finishes normally (no
// question, even when gbAbort is set); when gbAbort is set the user is asked "Are you sure you
// want to cancel the import?" (Yes/No, title "Cancel?"): Yes ends the file as cancelled with
// gbAbort set, No clears gbAbort; then the line is read and the window system gets one yield.
//
// Input that cannot be imported (a file that cannot be opened or is no text, a line that cannot
// be read, a value that does not fit its field, a date that is no date) is shown in a message
// naming the file and the line, and ends the file as cancelled: rows written before it stay.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "import/import_file.h"
#include "import/table_writers.h"

namespace importer {

enum class FileEnd { Completed, Cancelled };
// How the import of a file ended, and how many customers and products it stored.
struct FileImport {
    FileEnd end = FileEnd::Completed;
    long stored = 0;
};
using LineHandler = std::function<void(const std::string& line)>;
// Shows why the import stops.
using StopHandler = std::function<void(const std::string& reason)>;

// The cell separator of Peachtree and mapped files.
inline constexpr char kCommaSeparated = ',';

// Opens the file for an engine (`separator`: its cell separator). When it cannot be opened, or
// its first block is no text, shows why, sets gbAbort and gives null.
std::unique_ptr<ImportFile> OpenImportFile(const std::string& path, std::int16_t fileNumber, char separator);

// Shows why the import of the file stops at the line read last, and sets gbAbort.
void StopImport(const ImportFile& file, const std::string& reason);

// Reads the rest of the file under the cancel protocol, handing each line to `handleLine`.
// A runtime or engine error raised while a line is read or handled stops the import there,
// through `stop` with the error's description.
FileEnd ReadLines(ImportFile& file, const LineHandler& handleLine, const StopHandler& stop);

// How long customer records wait in memory, and how long one transaction may carry them: well
// below the layer's busy wait, so that another user's write gets in between two batches.
inline constexpr std::chrono::milliseconds kRecordBatchSpan{30};

// Reads the file with ReadLines, its customer records written in batches of about 30 ms (every
// message box, the end of the file and the end of the program first write the records read
// before), then ends it: closes the file; when the file was completed and the run has collected
// category names, writes them; closes the writers and the connection. When the database refuses
// every write (the writers' Failure), the import stops there as a cancelled file, with one message
// that names the error, the number of records stored, and as the line it stopped at the first one
// whose record was not stored (TableWriters::FirstLineNotStored), whatever the stop's reason.
FileImport RunImportFile(ImportFile& file, TableWriters& writers, const LineHandler& handleLine);

}  // namespace importer

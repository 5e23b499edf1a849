/*
 * Opens and closes the process's one database connection gDB, with gbDBOpen as its flag: -1 once
 * opened and 0 once closed. Opening first creates a missing file, then retries an open that fails
 * for up to a minute.
 */
#include "database/connection.h"

#include <optional>

#include "database/create_db.h"
#include "platform/ui/ui_service.h"
#include "platform/vb/file.h"
#include "program/error_handler.h"

namespace database {

std::string MainDBPath() { return program::gsAppPath + kMainDBFileName; }

void OpenMainDB() {
    if (program::gbDBOpen != 0) return;
    const std::string path = MainDBPath();
    // Creation must come before the open, since the open needs an existing file.
    if (!vb::FileExists(path)) CreateMainDB();

    // Another program may hold the file for a moment: try again, for a minute.
    const std::optional<vb::Error> failure = program::RetryOpenForAMinute([&] { program::gDB = program::gWS.OpenDatabase(path); });
    if (failure) {
        ui::Ui().MsgBox("Error " + std::to_string(failure->Number()) + ":" + failure->Description() +
                        " opening " + path);
        ui::Ui().EndProgram();
    }
    program::gbDBOpen = -1;
}

void CloseMainDB() {
    if (program::gbDBOpen != 0) program::gDB.Close();
    program::gbDBOpen = 0;
}

}  // namespace database

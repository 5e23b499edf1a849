#include "database/connection.h"

#include <optional>

#include "database/create_db.h"
#include "platform/ui/ui_service.h"
#include "platform/vb/file.h"
#include "shared/error_handler.h"

namespace database {

std::string gsAppPath;
dao::Workspace gWS;
dao::Database gDB;
std::int16_t gbDBOpen = 0;

std::string MainDBPath() { return gsAppPath + kMainDBFileName; }

void OpenMainDB() {
    if (gbDBOpen != 0) return;
    const std::string path = MainDBPath();
    if (!vb::FileExists(path)) CreateMainDB();

    // Another program may hold the file for a moment: try again at once, for a minute.
    const std::optional<vb::Error> failure = shared::RetryOpenForAMinute([&] { gDB = gWS.OpenDatabase(path); });
    if (failure) {
        ui::Ui().MsgBox("Error " + std::to_string(failure->Number()) + ":" + failure->Description() +
                        " opening " + path);
        ui::Ui().EndProgram();
    }
    gbDBOpen = -1;
}

void CloseMainDB() {
    if (gbDBOpen != 0) gDB.Close();
    gbDBOpen = 0;
}

namespace testing {
void ResetConnectionState() {
    if (gDB.IsOpen()) gDB.Close();
    gsAppPath.clear();
    gWS = dao::Workspace();
    gDB = dao::Database();
    gbDBOpen = 0;
}
}  // namespace testing

}  // namespace database

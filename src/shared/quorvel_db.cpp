#include "shared/quorvel_db.h"

#include <optional>
#include <string>

#include "database/connection.h"
#include "platform/ui/ui_service.h"
#include "program/error_handler.h"
#include "program/settings.h"

namespace shared {

namespace {
constexpr const char* kReferenceDBFileName = "Quorvel.mdb";
}  // namespace

clsQuorvelDB::~clsQuorvelDB()
{
    if (mbOpen) CloseDB();
}

void clsQuorvelDB::OpenDB()
{
    if (mbOpen) return;
    const std::string path = program::gsAppPath + kReferenceDBFileName;
    const std::string connect = ";pwd=" + program::ReferenceDBPassword() + ";";
    const std::optional<vb::Error> failure = program::RetryOpenForAMinute([&] {
        mDB = dao::Database();
        mDB = program::gWS.OpenDatabase(path, false, false, connect);
    });
    if (!failure) {
        mbOpen = true;
        return;
    }
    // The engine's description names the failure; the connect string never reaches the message.
    ui::Ui().MsgBox("Error " + std::to_string(failure->Number()) + ":" + failure->Description() +
                    " opening Quor-Vel database");
    ui::Ui().EndProgram();
}

bool clsQuorvelDB::CloseDB()
{
    if (mbOpen && mDB.IsOpen()) {
        try {
            mDB.Close();
        } catch (const vb::Error&) {
            // A failing close is passed over: the connection is given up either way.
        }
    }
    mbOpen = false;
    return true;
}

dao::Database& clsQuorvelDB::Database()
{
    if (!mbOpen) OpenDB();
    return mDB;
}

}  // namespace shared

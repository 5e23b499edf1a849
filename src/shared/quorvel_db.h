// The connection to the password-protected reference database Quorvel.mdb in the program's
// folder: opened on first use (a busy open is retried for a minute), closed on request or when
// the object goes.
#pragma once

#include "platform/dao/dao.h"

namespace shared {

class clsQuorvelDB {
public:
    clsQuorvelDB() = default;
    ~clsQuorvelDB();
    clsQuorvelDB(const clsQuorvelDB&) = delete;
    clsQuorvelDB& operator=(const clsQuorvelDB&) = delete;

    // Opens the database unless it is open; a failure that lasts 60 seconds ends the program.
    void OpenDB();
    // Closes the database when it is open (errors are passed over); always true.
    bool CloseDB();
    // The open connection, opened first when needed.
    dao::Database& Database();

private:
    dao::Database mDB;    // refers to nothing until an open succeeds
    bool mbOpen = false;  // true from a successful open until CloseDB
};

}  // namespace shared

// The one connection of the process to the shared database Lumetra.mdb in the program's folder,
// under its open flag. Routines that use the database test gbDBOpen and call OpenMainDB when it
// is 0; whoever owns a unit of work (an import of one file, a table creator without its keep-open
// argument) calls CloseMainDB at its end.
#pragma once

#include <cstdint>
#include <string>

#include "platform/dao/dao.h"

namespace database {

// Process-wide state.
extern std::string gsAppPath;   // the program's folder, ending in "/"
extern dao::Workspace gWS;      // the engine's default workspace
extern dao::Database gDB;       // the connection to Lumetra.mdb (refers to the closed one after CloseMainDB)
extern std::int16_t gbDBOpen;   // -1 while gDB is open, 0 while closed

inline constexpr const char* kMainDBFileName = "Lumetra.mdb";
std::string MainDBPath();  // gsAppPath + "Lumetra.mdb"

// Opens gDB unless the flag is set; creates a missing database first. An open that keeps failing
// for 60 seconds shows the error and ends the program.
void OpenMainDB();
// Closes gDB when the flag is set, and clears the flag.
void CloseMainDB();

namespace testing {
// Puts the process-wide state back as the program starts: empty gsAppPath, a fresh gWS, gDB
// referring to nothing (an open one is closed first) and gbDBOpen 0.
void ResetConnectionState();
}  // namespace testing

}  // namespace database

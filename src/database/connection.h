// The one connection of the process to the shared database Lumetra.mdb in the program's folder,
// under its open flag. Routines that use the database test gbDBOpen and call OpenMainDB when it
// is 0; whoever owns a unit of work (an import of one file, a table creator without its keep-open
// argument) calls CloseMainDB at its end. The connection, its flag and the program's folder are
// process-wide state (program/state.h).
#pragma once

#include <string>

#include "program/state.h"

namespace database {

inline constexpr const char* kMainDBFileName = "Lumetra.mdb";
std::string MainDBPath();  // gsAppPath + "Lumetra.mdb"

// Opens gDB unless the flag is set; creates a missing database first. An open that meets a
// database held by another program is retried for up to 60 seconds; what still fails, and at once
// what waiting cannot mend (a damaged, empty or foreign file), shows the error and ends the program.
void OpenMainDB();
// Closes gDB when the flag is set, and clears the flag.
void CloseMainDB();

}  // namespace database

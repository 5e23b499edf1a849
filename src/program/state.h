// The process-wide state of the program, in one place: the program's folder, the connection to
// the shared database, the settings the business objects read, the values written to the suite's
// settings file, the string table and what GetCustInfo leaves behind. ResetProgramState puts all
// of it back as the program starts (tests call it before and after each case).
//
// The settings of the business objects (accounts, periods, logins, the current user) are read
// by them; no code of this program assigns them, so they keep their start values.
// The import's run state (the file being imported, the records being read) lives with the import
// (import/import_state.h), whose types belong to that layer.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/dao/dao.h"
#include "platform/vb/date.h"

namespace program {

// The program and its database.
extern std::string gsAppPath;   // the program's folder, ending in "/"
extern dao::Workspace gWS;      // the engine's default workspace
extern dao::Database gDB;       // the connection to Lumetra.mdb (refers to the closed one after CloseMainDB)
extern std::int16_t gbDBOpen;   // -1 while gDB is open, 0 while closed

// Accounts that postings use by default (0: none chosen).
extern std::int32_t gCashAcctID;
extern std::int32_t gSalesAcctID;
extern std::int32_t gARAcctID;
extern std::int32_t gInvAcctID;
extern std::int32_t gAPAcctID;
extern std::int32_t gSalesTaxAcctID;
extern std::int32_t gCOGSAcctID;
extern std::int32_t gFundsAcctID;

// Accounting periods.
extern vb::Date gdtFiscalStart;     // first day of the fiscal year, the start of period 1
extern std::int16_t gnNumPeriods;   // periods in the year; 12 means calendar months, else days
extern std::int16_t gnCurrPeriod;   // the period of a date after the last period

// Users.
extern bool gbAllowMultipleLogins;               // one user may be logged in on several machines
extern std::optional<std::int32_t> gCurrentUserID;  // UserID of the logged-in user; none when no user is set

// The string table of the business objects' texts (entry 3: the title of their error boxes).
extern std::vector<std::string> gasLangStrings;

// Values of the suite's settings file lumetra.ini (entries 1 to 20, 33 to 43, 45 and 46 of
// gasIniValues are written, the others never are).
extern std::array<std::string, 51> gasIniValues;
extern std::string gsIniLine21;
extern std::string gsIniLine22;
extern std::string gsIniLine23;
extern std::string gsIniLine24;
extern std::string gsIniLine25;

// Upper bounds of the ship-to addresses and contacts of the record that GetCustInfo loaded last.
extern std::int16_t gnAddressCount;
extern std::int16_t gnContactCount;

// Puts every value above back to its state at program start; an open gDB is closed first.
void ResetProgramState();

}  // namespace program

/*
 * Defines the process-wide variables declared in state.h with their start values, and
 * ResetProgramState, which puts each of them back.
 */
#include "program/state.h"

namespace program {

std::string gsAppPath;
dao::Workspace gWS;
dao::Database gDB;
std::int16_t gbDBOpen = 0;

std::int32_t gCashAcctID = 0;
std::int32_t gSalesAcctID = 0;
std::int32_t gARAcctID = 0;
std::int32_t gInvAcctID = 0;
std::int32_t gAPAcctID = 0;
std::int32_t gSalesTaxAcctID = 0;
std::int32_t gCOGSAcctID = 0;
std::int32_t gFundsAcctID = 0;

vb::Date gdtFiscalStart;
std::int16_t gnNumPeriods = 0;
std::int16_t gnCurrPeriod = 0;

bool gbAllowMultipleLogins = false;
// Empty means no user is set, so a UserID of 0 still counts as a user.
std::optional<std::int32_t> gCurrentUserID;

std::vector<std::string> gasLangStrings;

std::array<std::string, 51> gasIniValues;
std::string gsIniLine21;
std::string gsIniLine22;
std::string gsIniLine23;
std::string gsIniLine24;
std::string gsIniLine25;

std::int16_t gnAddressCount = 0;
std::int16_t gnContactCount = 0;

void ResetProgramState() {
    // Closes while gDB still refers to the open connection; after the assignment below it refers
    // to a fresh default object.
    if (gDB.IsOpen()) gDB.Close();
    gsAppPath.clear();
    gWS = dao::Workspace();
    gDB = dao::Database();
    gbDBOpen = 0;
    for (std::int32_t* account : {&gCashAcctID, &gSalesAcctID, &gARAcctID, &gInvAcctID, &gAPAcctID,
                                  &gSalesTaxAcctID, &gCOGSAcctID, &gFundsAcctID})
        *account = 0;
    gdtFiscalStart = vb::Date();
    gnNumPeriods = 0;
    gnCurrPeriod = 0;
    gbAllowMultipleLogins = false;
    gCurrentUserID.reset();
    gasLangStrings.clear();
    // Value-initialising empties all 51 strings, including entry 0 and the entries never written.
    gasIniValues = {};
    for (std::string* line : {&gsIniLine21, &gsIniLine22, &gsIniLine23, &gsIniLine24, &gsIniLine25}) line->clear();
    gnAddressCount = 0;
    gnContactCount = 0;
}

}  // namespace program

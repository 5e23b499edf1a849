/*
 * Test helpers that write rows straight into the Users, Customers, TechSchedule and TechCert
 * tables through the shared connection, and read one stored value back. Each adder opens a
 * recordset filtered on a key value the helpers treat as absent, calls AddNew, fills the columns
 * and calls Update. The adders that return a key read it between AddNew and Update, so that value
 * is what the caller gets.
 */
#include "service_rows.h"

#include "database/connection.h"
#include "program/passwords.h"

namespace service_test {

std::int32_t AddUserRow(const UserRow& row)
{
    // The filter on UserID -1 is meant to select no existing row, so the recordset serves only to
    // supply the table's columns for the new row.
    dao::Recordset rs = program::gDB.OpenRecordset("SELECT * FROM Users WHERE UserID = -1");
    rs.AddNew();
    const std::int32_t id = rs.Value("UserID").ToLong();
    rs.Fields("LoginName") = row.loginName;
    rs.Fields("Name") = row.name;
    // With no password the Password column is not assigned by this call at all.
    if (row.password) {
        std::string plain = *row.password;
        rs.Fields("Password") = program::EncodePassword(plain);
    }
    // These fixed values are what the login and rights tests expect to read back, e.g. LM 16 is
    // bit 4 alone.
    rs.Fields("LMPermissions") = 16.0;
    rs.Fields("NVPermissions") = 32.0;
    rs.Fields("SARPermissions") = 1.0;
    rs.Fields("LoggedInLM") = row.loggedInLM;
    rs.Fields("LoggedInNV") = row.loggedInNV;
    rs.Fields("LoggedInSAR") = row.loggedInSAR;
    rs.Fields("IsTechnician") = true;
    rs.Fields("PricePerHour") = vb::CCur(45.5);
    rs.Fields("CostPerHour") = vb::CCur(20.25);
    rs.Fields("Language") = std::int16_t{2};
    rs.Update();
    return id;
}

vb::Variant StoredValue(const std::string& sql, const std::string& column, const dao::Params& params)
{
    const dao::Recordset rs = program::gDB.OpenRecordset(sql, dao::RecordsetType::Snapshot, params);
    // A query with no rows gives a default Variant instead of reading a column, so callers can
    // test for it rather than fail.
    return rs.Eof() ? vb::Variant() : rs.Value(column);
}

void AddCustomer(std::int32_t internalCustID, const std::string& name)
{
    // No key is read back here, because the caller supplies InternalCustID itself.
    dao::Recordset rs = program::gDB.OpenRecordset("SELECT * FROM Customers WHERE InternalCustID = -2");
    rs.AddNew();
    rs.Fields("InternalCustID") = internalCustID;
    rs.Fields("Name") = name;
    rs.Update();
}

std::int32_t AddTaskRow(std::int32_t techID, vb::Date start, vb::Date end, std::int32_t workOrderID,
                        const std::string& shortDesc)
{
    dao::Recordset rs = program::gDB.OpenRecordset("SELECT * FROM TechSchedule WHERE TechScheduleID = -1");
    rs.AddNew();
    const std::int32_t id = rs.Value("TechScheduleID").ToLong();
    rs.Fields("TechID") = techID;
    rs.Fields("ShortDesc") = shortDesc;
    // Date gets only the day of the start, while StartTime and EndTime keep the full values.
    rs.Fields("Date") = start.DatePart();
    rs.Fields("StartTime") = start;
    rs.Fields("EndTime") = end;
    // InternalCustID is stored as -1 for every task these helpers add, whatever work order is
    // given.
    rs.Fields("InternalCustID") = std::int32_t{-1};
    rs.Fields("WorkOrderID") = workOrderID;
    rs.Update();
    return id;
}

std::int32_t AddCertificationRow(std::int32_t techID, const std::string& manufacturer, const std::string& model)
{
    dao::Recordset rs = program::gDB.OpenRecordset("SELECT * FROM TechCert WHERE TechCertID = -1");
    rs.AddNew();
    const std::int32_t id = rs.Value("TechCertID").ToLong();
    rs.Fields("TechID") = techID;
    rs.Fields("Manufacturer") = manufacturer;
    rs.Fields("Model") = model;
    rs.Update();
    return id;
}

}  // namespace service_test

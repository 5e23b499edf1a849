// Rows the service objects' tests start from, written straight into the tables, and the stored
// values they check.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/dao/dao.h"
#include "platform/vb/date.h"
#include "platform/vb/variant.h"

namespace service_test {

struct UserRow {
    std::string loginName = "jsmith";
    std::string name = "John Smith";
    std::optional<std::string> password = "SECRET1";  // plain; stored encoded; nullopt: Null
    bool loggedInLM = false;
    bool loggedInNV = false;
    bool loggedInSAR = false;
};
// Adds the user (permissions LM 16, NV 32, SAR 1; a technician at 45.5 and 20.25 an hour,
// language 2); gives its key.
std::int32_t AddUserRow(const UserRow& row);

// The value of a column of the first row the query gives (Empty when it gives none).
vb::Variant StoredValue(const std::string& sql, const std::string& column, const dao::Params& params = {});

// Adds a customer row with its number and name.
void AddCustomer(std::int32_t internalCustID, const std::string& name);

// Adds a booked task; gives its key.
std::int32_t AddTaskRow(std::int32_t techID, vb::Date start, vb::Date end, std::int32_t workOrderID = -1,
                        const std::string& shortDesc = "Service");

// Adds a certification row; gives its key.
std::int32_t AddCertificationRow(std::int32_t techID, const std::string& manufacturer, const std::string& model);

}  // namespace service_test

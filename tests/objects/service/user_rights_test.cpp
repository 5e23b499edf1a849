// The rights of the three permission sets: each right's test, grant and revoke members work on its
// own bit, as the suite's other programs store them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "database/connection.h"
#include "objects/service/clsUser.h"
#include "objects/support/objects_fixture.h"
#include "service_rows.h"
#include "support/error_of.h"

namespace {

using objects::clsUser;
using objects::PermissionSet;
using objects_test::ObjectsTest;

// Short aliases so the rows of kRights read as a table.
constexpr auto LM = PermissionSet::LM;
constexpr auto NV = PermissionSet::NV;
constexpr auto SAR = PermissionSet::SAR;

// The rights as the suite stores them.
struct ExpectedRight {
    // The three names are compared as strings with the ones clsUser::Rights() reports, so a
    // renamed member fails the first test.
    const char* test;
    const char* grant;
    const char* revoke;
    PermissionSet set;
    // Bit index within the set; the right alone stores the value 2^bit, e.g. bit 4 stores 16.
    int bit;
};

// The order matters: the first test compares entry i with Rights()[i]. LM uses bits 4 to 27, NV
// bits 4 to 12 and SAR bits 0 to 10.
constexpr ExpectedRight kRights[] = {
    {"CanTakeOrder", "AddTakeOrder", "RemoveTakeOrder", LM, 4},
    {"CanModifyCustomer", "AddModifyCustomer", "RemoveModifyCustomer", LM, 5},
    {"CanModifyProspect", "AddModifyProspect", "RemoveModifyProspect", LM, 6},
    {"CanModifyVendor", "AddModifyVendor", "RemoveModifyVendor", LM, 7},
    {"CanRunLMReports", "AddRunLMReports", "RemoveRunLMReports", LM, 8},
    {"CanRunNVReports", "AddRunNVReports", "RemoveRunNVReports", LM, 9},
    {"CanEnterPO", "AddEnterPO", "RemoveEnterPO", LM, 10},
    {"CanDeleteInv", "AddDeleteInv", "RemoveDeleteInv", LM, 11},
    {"CanDeletePO", "AddDeletePO", "RemoveDeletePO", LM, 12},
    {"CanEditInv", "AddEditInv", "RemoveEditInv", LM, 13},
    {"CanEditPO", "AddEditPO", "RemoveEditPO", LM, 14},
    {"CanAcceptPmt", "AddAcceptPmt", "RemoveAcceptPmt", LM, 15},
    {"CanEnterAP", "AddEnterAP", "RemoveEnterAP", LM, 16},
    {"CanEnterAdminStuff", "AddEnterAdminStuff", "RemoveEnterAdminStuff", LM, 17},
    {"CanModifyUsers", "AddModifyUsers", "RemoveModifyUsers", LM, 18},
    {"CanSeeInvData", "AddSeeInvData", "RemoveSeeInvData", LM, 19},
    {"CanPrintInvoice", "AddPrintInvoice", "RemovePrintInvoice", LM, 20},
    {"CanUseToDoList", "AddUseToDoList", "RemoveUseToDoList", LM, 21},
    {"CanPrintFormLetters", "AddPrintFormLetters", "RemovePrintFormLetters", LM, 22},
    {"CanModifyInventory", "AddModifyInventory", "RemoveModifyInventory", LM, 23},
    {"CanDeletePayments", "AddDeletePayment", "RemoveDeletePayment", LM, 24},
    {"CanPrintChecks", "AddPrintChecks", "RemovePrintChecks", LM, 25},
    {"CanUseTrxRegister", "AddTrxRegister", "RemoveTrxRegister", LM, 26},
    {"CanWriteChecks", "AddWriteChecks", "RemoveWriteChecks", LM, 27},
    {"CanReceiveCarts", "AddReceiveCarts", "RemoveReceiveCarts", NV, 4},
    {"CanCheckOutCarts", "AddCheckOutCarts", "RemoveCheckOutCarts", NV, 5},
    {"CanBuildCarts", "AddBuildCarts", "RemoveBuildCarts", NV, 6},
    {"CanModifySupplies", "AddModifySupplies", "RemoveModifySupplies", NV, 7},
    {"CanEnterRA", "AddEnterRA", "RemoveEnterRA", NV, 8},
    {"CanRetireCarts", "AddRetireCarts", "RemoveRetireCarts", NV, 9},
    {"CanPrintSerialNums", "AddPrintSerialNums", "RemovePrintSerialNums", NV, 10},
    {"CanModifyCartHistory", "AddModifyCartHistory", "RemoveModifyCartHistory", NV, 11},
    {"CanDeleteBuilds", "AddDeleteBuilds", "RemoveDeleteBuilds", NV, 12},
    {"CanCreateWO", "AddCreateWO", "RemoveCreateWO", SAR, 0},
    {"CanEditWO", "AddEditWO", "RemoveEditWO", SAR, 1},
    {"CanCreateTech", "AddCreateTech", "RemoveCreateTech", SAR, 2},
    {"CanViewTech", "AddViewTech", "RemoveViewTech", SAR, 3},
    {"CanEditTech", "AddEditTech", "RemoveEditTech", SAR, 4},
    {"CanCreateContractType", "AddCreateContractType", "RemoveCreateContractType", SAR, 5},
    {"CanEditContractType", "AddEditContractType", "RemoveEditContractType", SAR, 6},
    {"CanCreateContract", "AddCreateContract", "RemoveCreateContract", SAR, 7},
    {"CanEditContract", "AddEditContract", "RemoveEditContract", SAR, 8},
    {"CanGenerateBilling", "AddGenerateBilling", "RemoveGenerateBilling", SAR, 9},
    {"CanGenerateWOInvoice", "AddGenerateWOInvoice", "RemoveGenerateWOInvoice", SAR, 10},
};

// Fixture that adds users whose permission columns hold chosen values, including ones clsUser
// itself would never store.
class UserRightsTest : public ObjectsTest {
protected:
    // Loads into `user` a stored user whose set holds `value`, as another program may have
    // stored it (the class sets a set right by right only).
    void LoadHolding(clsUser& user, PermissionSet set, double value)
    {
        // Any set that is neither LM nor NV falls through to the SAR column.
        const char* column = set == LM ? "LMPermissions" : set == NV ? "NVPermissions" : "SARPermissions";
        // The counter gives each added user its own name and login name ("User 1", "User 2", ...)
        // so one test can add many rows.
        const std::string name = "User " + std::to_string(++m_users);
        const std::int32_t id = service_test::AddUserRow({.loginName = name, .name = name});
        // The value goes in by plain SQL after the row exists, so fractions and values beyond a
        // 32-bit long reach the column unchanged.
        program::gDB.Execute(std::string("UPDATE Users SET ") + column + " = ? WHERE UserID = ?", {value, id});
        user.UserID(id);
        // A failed ASSERT here only returns from this helper; the calling test goes on with an
        // unloaded user.
        ASSERT_TRUE(user.Load());
    }

private:
    int m_users = 0;
};

// 2^31 - 1, the largest value a 32-bit long holds.
constexpr double kEveryBit = 2147483647;  // bits 0 to 30

// ldexp(1.0, bit) is exactly 2^bit as a double, e.g. Value(10) = 1024.
double Value(int bit) { return std::ldexp(1.0, bit); }

TEST_F(UserRightsTest, the_class_offers_every_right_of_the_suite_under_its_names_and_bit)
{
    const auto rights = clsUser::Rights();
    ASSERT_EQ(rights.size(), std::size(kRights));
    for (std::size_t i = 0; i < rights.size(); ++i) {
        EXPECT_STREQ(rights[i].test, kRights[i].test);
        EXPECT_STREQ(rights[i].grant, kRights[i].grant);
        EXPECT_STREQ(rights[i].revoke, kRights[i].revoke);
        EXPECT_EQ(rights[i].set, kRights[i].set) << kRights[i].test;
        EXPECT_EQ(rights[i].bit, kRights[i].bit) << kRights[i].test;
    }
}

// For each right: a fresh user holds nothing, a grant stores exactly its value, a repeated grant
// or revoke changes nothing, and no other right, in any set, turns true.
TEST_F(UserRightsTest, grant_and_revoke_change_only_their_own_bit_once)
{
    for (const clsUser::Right& right : clsUser::Rights()) {
        SCOPED_TRACE(right.test);
        clsUser user;
        // can, add and remove are pointers to members of clsUser, called on the object through .*.
        EXPECT_FALSE((user.*right.can)());
        (user.*right.add)();
        EXPECT_EQ(user.Permissions(right.set), Value(right.bit));
        EXPECT_TRUE((user.*right.can)());
        (user.*right.add)();
        // Still 2^bit after the second grant, e.g. 16 and not 32 for bit 4, so a grant sets the
        // bit rather than adding its value.
        EXPECT_EQ(user.Permissions(right.set), Value(right.bit)) << "a second grant";
        for (const PermissionSet other : {LM, NV, SAR}) {
            if (other != right.set) {
                EXPECT_EQ(user.Permissions(other), 0);
            }
        }
        // Rights are told apart by address, so a right of another set with the same bit index is
        // checked too.
        for (const clsUser::Right& another : clsUser::Rights()) {
            if (&another != &right) {
                EXPECT_FALSE((user.*another.can)()) << another.test;
            }
        }
        (user.*right.remove)();
        EXPECT_EQ(user.Permissions(right.set), 0);
        EXPECT_FALSE((user.*right.can)());
        (user.*right.remove)();
        // A second revoke leaves 0 rather than subtracting the value again.
        EXPECT_EQ(user.Permissions(right.set), 0) << "a second revoke";

        // From a set holding every bit, the revoke takes exactly its own.
        clsUser full;
        // The revoke is also tried where every bit 0 to 30 is set, to see that it clears one bit
        // and leaves its neighbours.
        LoadHolding(full, right.set, kEveryBit);
        (full.*right.remove)();
        // E.g. for bit 4: 2147483647 - 16 = 2147483631.
        EXPECT_EQ(full.Permissions(right.set), kEveryBit - Value(right.bit));
        for (const clsUser::Right& another : clsUser::Rights()) {
            if (another.set == right.set) {
                // Every other right of the same set must still read true; only the revoked one
                // reads false.
                EXPECT_EQ((full.*another.can)(), &another != &right) << another.test;
            }
        }
    }
}

// The SAR rights use bits 0 to 10, so granting all of them gives 2^11 - 1 = 2047.
TEST_F(UserRightsTest, granting_every_service_right_gives_2047)
{
    clsUser user;
    for (const clsUser::Right& right : clsUser::Rights()) {
        if (right.set == SAR) (user.*right.add)();
    }
    EXPECT_EQ(user.Permissions(SAR), 2047);
}

// A stored fraction is rounded to an integer before its bits are read, with ties going to the even
// neighbour.
TEST_F(UserRightsTest, a_set_is_read_rounded_half_to_even)
{
    struct Case {
        double stored;
        bool bit0, bit1, bit4;
    };
    // Traced: 16.5 rounds to 16 (bit 4 only), 17.5 rounds to 18 (bits 1 and 4), 16.49 rounds to
    // 16, and 0.5 rounds to 0 (no bit).
    const Case cases[] = {{16.5, false, false, true}, {17.5, false, true, true}, {16.49, false, false, true}, {0.5, false, false, false}};
    for (const Case& c : cases) {
        clsUser user;
        LoadHolding(user, SAR, c.stored);
        EXPECT_EQ(user.CanCreateWO(), c.bit0) << c.stored;
        EXPECT_EQ(user.CanEditWO(), c.bit1) << c.stored;
        EXPECT_EQ(user.CanEditTech(), c.bit4) << c.stored;
    }
}

TEST_F(UserRightsTest, a_set_beyond_a_long_overflows_to_the_caller)
{
    clsUser user;
    // 2^31 is one past the largest 32-bit long, so both reading the set and granting into it raise
    // the overflow error to the caller.
    LoadHolding(user, LM, 2147483648.0);
    EXPECT_EQ(support::ErrorOf([&] { user.CanTakeOrder(); }), vb::kErrOverflow);
    EXPECT_EQ(support::ErrorOf([&] { user.AddTakeOrder(); }), vb::kErrOverflow);
    // The failed grant leaves the value held for the set as it was loaded.
    EXPECT_EQ(user.Permissions(LM), 2147483648.0);
}

using DefaultUserRightsTest = ObjectsTest;

// The default user is a row the fixture's database already holds; it is found by its login name.
TEST_F(DefaultUserRightsTest, the_default_user_holds_every_right_but_checks_register_and_build_deletes)
{
    clsUser user;
    user.LoginName("LumetraUser");
    ASSERT_TRUE(user.Load());
    // 33554431 is 2^25 - 1, LM bits 0 to 24, so the LM rights on bits 25, 26 and 27 are withheld.
    EXPECT_EQ(user.Permissions(LM), 33554431);
    // 4095 is 2^12 - 1, NV bits 0 to 11, so only the NV right on bit 12 is withheld.
    EXPECT_EQ(user.Permissions(NV), 4095);
    EXPECT_EQ(user.Permissions(SAR), 2047);
    for (const clsUser::Right& right : clsUser::Rights()) {
        // The withheld rights follow from the three values above; every SAR right is held because
        // 2047 covers bits 0 to 10.
        const bool withheld = (right.set == LM && right.bit >= 25) || (right.set == NV && right.bit == 12);
        EXPECT_EQ((user.*right.can)(), !withheld) << right.test;
    }
}

}  // namespace

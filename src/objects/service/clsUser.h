// A user of the suite: one row of Users with the login and display names, the password (held and
// stored in the suite's encoded form), the permission sets of the three applications, the login
// marks, the technician's price, cost and language, and the technician's certifications and
// schedule.
//
// Logging in tests and sets the user's login mark of the application in one step, so that while
// multiple logins are not allowed, two programs logging the same user in at once never both
// succeed. Logging out clears the mark of the last successful login; an object that never logged
// in clears the LM mark, which is the way out for a mark that a program ending without logging out
// left. Save writes the LM mark only when this object changed it (by a login or logout of its own)
// since it read the row: a mark that another object set or cleared meanwhile stays as it is.
//
// Each right of the permission sets (user_rights.h) has a test (Can...), a grant (Add...) and a
// revoke (Remove...) member; they change the object only, Save stores the sets.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "objects/business_object.h"
#include "objects/service/clsCertificationList.h"
#include "objects/service/clsTechScheduleMonth.h"
#include "objects/service/user_rights.h"
#include "platform/vb/currency.h"

namespace objects {

// Results of LogIn; the suite's programs test these numbers.
inline constexpr std::int16_t kLoggedIn = 0;
inline constexpr std::int16_t kNoSuchLoginName = 1;  // also after a reported error
inline constexpr std::int16_t kAlreadyLoggedIn = 2;
inline constexpr std::int16_t kWrongPassword = 3;

// Applications as LogIn numbers them; any other number is the service and repair application.
inline constexpr std::int16_t kApplicationLM = 0;
inline constexpr std::int16_t kApplicationNV = 1;

enum class PermissionSet { LM, NV, SAR };

struct UserFields {
    std::int32_t UserID = -1;
    std::string LoginName;
    std::string Name;
    double LMPermissions = 0;
    double NVPermissions = 0;
    double SARPermissions = 0;
    bool LoggedIn = false;  // the LM login mark
    std::string Password;   // as stored: the upper-cased password in EncodePassword's form
    vb::Currency PricePerHour;
    vb::Currency CostPerHour;
    bool IsTechnician = false;
    std::int32_t Language = 0;
};

// A user keeps no dirty flag: the frame's row is private to it.
class clsUser final : private RowObject<UserFields> {
public:
    using Fields = UserFields;

    clsUser();  // the new-user password of the program's settings
    clsUser(const clsUser&) = delete;
    clsUser& operator=(const clsUser&) = delete;

    // Logs the user of the login name in to the application: kLoggedIn, kNoSuchLoginName,
    // kAlreadyLoggedIn (the application's mark is set and multiple logins are not allowed; tested
    // before the password) or kWrongPassword (compared exactly: the stored form is upper case; a
    // stored form that no password has matches none). Only a login fills the object; the LM mark
    // it holds afterwards is the row's, set by an LM login.
    [[nodiscard]] std::int16_t LogIn(const std::string& sLoginName, const std::string& sPwd, std::int16_t nApplication);
    // Clears the login mark of this object's last successful LogIn, the LM mark when it had none.
    // Errors of the database reach the caller.
    void LogOut();

    // Reads the user by login name, else by key, then its certifications.
    [[nodiscard]] bool Load();
    // Stores the user (its key read back once the row is stored), then its certifications. A
    // stored user's row takes only what this object changed since it read or wrote it, so a login
    // mark that another object set meanwhile stays set.
    [[nodiscard]] bool Save();
    // Replaces the password (upper-cased) when the old one matches, letter case aside; stored by a
    // later Save. A new password that the stored form cannot carry (empty, or holding a control
    // character or one outside code page 1252) is refused with a message.
    [[nodiscard]] bool ChangePassword(const std::string& sOldPwdCheck, const std::string& sNewPwd);
    void SetName(const std::string& sNewName);         // trimmed
    void SetLoginName(const std::string& sLName);      // trimmed
    const std::string& Name() const { return m_f.Name; }
    void Name(std::string name) { m_f.Name = std::move(name); }
    const std::string& GetName() const { return Name(); }
    std::int32_t UserID() const { return m_f.UserID; }
    // Another key names another row: nothing is known of what it holds.
    void UserID(std::int32_t id);
    std::int32_t GetUserID() const { return UserID(); }

    clsCertificationList& CertList() { return m_certList; }
    // Loads the certifications of the user's key; true whatever the list's load gave.
    [[nodiscard]] bool LoadCertifications();
    const std::shared_ptr<clsTechScheduleMonth>& Schedule() const { return m_schedule; }
    void Schedule(std::shared_ptr<clsTechScheduleMonth> schedule) { m_schedule = std::move(schedule); }
    vb::Currency price() const { return m_f.PricePerHour; }
    void price(vb::Currency price) { m_f.PricePerHour = price; }
    vb::Currency Cost() const { return m_f.CostPerHour; }
    void Cost(vb::Currency cost) { m_f.CostPerHour = cost; }
    const std::string& LoginName() const { return m_f.LoginName; }
    void LoginName(std::string loginName) { m_f.LoginName = std::move(loginName); }
    bool Technician() const { return m_f.IsTechnician; }
    void Technician(bool isTechnician) { m_f.IsTechnician = isTechnician; }
    std::int32_t Language() const { return m_f.Language; }
    void Language(std::int32_t language) { m_f.Language = language; }

    // The permission members of every right: CanTakeOrder, AddTakeOrder, RemoveTakeOrder, ...
#define LUMETRA_RIGHT_MEMBERS(test, change, set, bit)                          \
    bool Can##test() const { return HasRight(PermissionSet::set, bit); }     \
    void Add##change() { GrantRight(PermissionSet::set, bit); }              \
    void Remove##change() { RevokeRight(PermissionSet::set, bit); }
    LUMETRA_USER_RIGHTS(LUMETRA_RIGHT_MEMBERS)
#undef LUMETRA_RIGHT_MEMBERS

    // A permission set as stored: a whole number whose bits are the rights. Changed only right by
    // right, through the grant and revoke members.
    double Permissions(PermissionSet set) const;

    // One right and its three members, as the rights table lists them.
    struct Right {
        const char* test;    // "CanTakeOrder"
        const char* grant;   // "AddTakeOrder"
        const char* revoke;  // "RemoveTakeOrder"
        PermissionSet set;
        int bit;
        bool (clsUser::*can)() const;
        void (clsUser::*add)();
        void (clsUser::*remove)();
    };
    static std::span<const Right> Rights();

private:
    // The set's bits: the Double rounded half to even (overflow: error 6).
    bool HasRight(PermissionSet set, int bit) const;
    void GrantRight(PermissionSet set, int bit);
    void RevokeRight(PermissionSet set, int bit);

    std::int16_t m_nApplication = kApplicationLM;  // of the last successful LogIn: the mark LogOut clears
    std::shared_ptr<clsTechScheduleMonth> m_schedule = std::make_shared<clsTechScheduleMonth>();
    clsCertificationList m_certList;
};

}  // namespace objects

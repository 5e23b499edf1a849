#include "objects/service/clsUser.h"

#include <cmath>
#include <cstdint>

#include "database/connection.h"
#include "objects/business_object.h"
#include "objects/row_map.h"
#include "platform/vb/text.h"
#include "platform/vb/variant.h"
#include "program/passwords.h"
#include "program/settings.h"

namespace objects {

// A login mark of Users and the column of its last login time.
struct LoginMark {
    const char* column;
    const char* lastLogin;
    bool refusesSecondLogin;  // while multiple logins are not allowed
};

namespace {

using F = clsUser::Fields;

constexpr LoginMark kLMMark{"LoggedInLM", "LastLMLogin", true};
constexpr LoginMark kNVMark{"LoggedInNV", "LastNVLogin", true};
constexpr LoginMark kSARMark{"LoggedInSAR", "LastSARLogin", false};

const LoginMark& MarkOf(std::int16_t application)
{
    if (application == kApplicationLM) return kLMMark;
    if (application == kApplicationNV) return kNVMark;
    return kSARMark;
}

// The columns a login fills first; Load reads the login name and the LM mark too. The password,
// stored encoded, has its own line.
constexpr std::size_t kLoginColumnCount = 9;
const Column<F> kColumns[] = {
    {"UserID", &F::UserID, Read::IfNotNull, Write::Never},
    {"LMPermissions", &F::LMPermissions, Read::IfNotNull},
    {"NVPermissions", &F::NVPermissions, Read::IfNotNull},
    {"SARPermissions", &F::SARPermissions, Read::IfNotNull},
    {"Name", &F::Name, Read::IfNotNull},
    {"IsTechnician", &F::IsTechnician, Read::IfNotNull},
    {"PricePerHour", &F::PricePerHour, Read::IfNotNull},
    {"CostPerHour", &F::CostPerHour, Read::IfNotNull},
    {"Language", &F::Language, Read::IfNotNull},
    {"LoginName", &F::LoginName, Read::IfNotNull},
    {"LoggedInLM", &F::LoggedIn, Read::IfNotNull},
};
const std::span<const Column<F>> kAllColumns(kColumns);
const std::span<const Column<F>> kLoginColumns = kAllColumns.first(kLoginColumnCount);

constexpr const char* kSelectByLoginName = "SELECT * FROM Users WHERE LoginName = ?";
constexpr const char* kSelectByKey = "SELECT * FROM Users WHERE UserID = ?";

dao::Recordset OpenByLoginName(const std::string& loginName)
{
    program::gDB.EnsureLookupIndex("Users", "LoginName");
    return program::gDB.OpenRecordset(kSelectByLoginName, dao::RecordsetType::Snapshot, {loginName});
}

double F::*SetMember(PermissionSet set)
{
    switch (set) {
    case PermissionSet::LM: return &F::LMPermissions;
    case PermissionSet::NV: return &F::NVPermissions;
    case PermissionSet::SAR: break;
    }
    return &F::SARPermissions;
}

bool IsSet(const vb::Variant& mark) { return !mark.IsNull() && mark.ToBool(); }

// Whether the row's stored password is `password`; a Null one never is.
bool StoredPasswordIs(const dao::Recordset& rs, const std::string& password)
{
    const vb::Variant stored = rs.Value("Password");
    if (stored.IsNull()) return false;
    std::string code = stored.ToString();
    return program::DecodePassword(code) == password;
}

// Sets the user's login mark and login time in one statement. Where a second login is refused,
// the statement sets the mark only while it is clear, so of two programs logging the same user
// in at once one finds it set. Gives the LogIn result.
std::int16_t SetLoginMark(Call& call, const LoginMark& mark, bool refuseSecond, const std::string& name)
{
    std::string sql = std::string("UPDATE Users SET ") + mark.column + " = ?, " + mark.lastLogin + " = ? WHERE Name = ?";
    dao::Params params{true, vb::Now(), name};
    if (refuseSecond) {
        sql += std::string(" AND ") + mark.column + " = ?";
        params.emplace_back(false);
    }
    return call.Transact([&]() -> std::int16_t {
        if (program::gDB.Execute(sql, params) == 1) return kLoggedIn;
        return refuseSecond && RowExists("SELECT Name FROM Users WHERE Name = ?", {name}) ? kAlreadyLoggedIn
                                                                                          : kNoSuchLoginName;
    });
}

}  // namespace

clsUser::clsUser() { m_f.Password = program::NewUserPassword(); }

std::int16_t clsUser::LogIn(const std::string& sLoginName, const std::string& sPwd, std::int16_t nApplication)
{
    const LoginMark& mark = MarkOf(nApplication);
    const bool refuseSecond = mark.refusesSecondLogin && !program::gbAllowMultipleLogins;
    Call call(Handler::Untitled);
    std::int16_t result = kNoSuchLoginName;
    Fields found = m_f;
    call.Run([&] {
        OpenConnection();
        call.Retry([&] {
            result = kNoSuchLoginName;
            const dao::Recordset rs = OpenByLoginName(sLoginName);
            if (rs.Eof()) return;
            if (refuseSecond && IsSet(rs.Value(mark.column))) {
                result = kAlreadyLoggedIn;
                return;
            }
            if (!StoredPasswordIs(rs, sPwd)) {
                result = kWrongPassword;
                return;
            }
            found = m_f;
            ReadRow(call, rs, found, kLoginColumns);
            call.Next([&] { found.LoggedIn = IsSet(rs.Value(kLMMark.column)); });
            result = SetLoginMark(call, mark, refuseSecond, found.Name);
        });
    });
    if (result != kLoggedIn) return result;
    m_f = found;
    m_f.Password = sPwd;
    m_f.LoginName = sLoginName;
    if (&mark == &kLMMark) m_f.LoggedIn = true;
    m_loggedInTo = &mark;
    return kLoggedIn;
}

void clsUser::LogOut()
{
    if (!m_loggedInTo) return;
    OpenConnection();
    program::gDB.Execute(std::string("UPDATE Users SET ") + m_loggedInTo->column + " = ? WHERE UserID = ?",
                         {false, m_f.UserID});
    if (m_loggedInTo == &kLMMark) m_f.LoggedIn = false;
    m_loggedInTo = nullptr;
}

bool clsUser::Load()
{
    if (m_f.LoginName.empty() && m_f.UserID == -1) return false;
    Call call(Handler::Untitled);
    bool found = false;
    const bool read = call.Run([&] {
        OpenConnection();
        const dao::Recordset rs = call.Retry([&] {
            return m_f.LoginName.empty()
                       ? program::gDB.OpenRecordset(kSelectByKey, dao::RecordsetType::Snapshot, {m_f.UserID})
                       : OpenByLoginName(m_f.LoginName);
        });
        if (rs.Eof()) {
            m_f.UserID = -1;
            return;
        }
        ReadRow(call, rs, m_f, kAllColumns);
        call.Next([&] {
            std::string stored = rs.Value("Password").ToString();
            m_f.Password = program::DecodePassword(stored);
        });
        found = true;
    });
    if (!read) return false;
    m_certList.TechID(m_f.UserID);
    const bool certificationsLoaded = m_certList.Load();
    return found && certificationsLoaded;
}

bool clsUser::Save()
{
    Call call(Handler::Untitled);
    const bool saved = call.Run([&] {
        OpenConnection();
        dao::Recordset rs = call.Retry(
            [&] { return program::gDB.OpenRecordset(kSelectByKey, dao::RecordsetType::Dynaset, {m_f.UserID}); });
        SaveRow(call, rs, rs.Eof(), "UserID", m_f.UserID, [&](dao::Recordset& row) {
            WriteRow(row, m_f, kAllColumns);
            row.Fields("Password") = program::EncodePassword(m_f.Password);
        });
    });
    if (!saved) return false;
    m_certList.TechID(m_f.UserID);
    return m_certList.Save();
}

bool clsUser::ChangePassword(const std::string& sOldPwdCheck, const std::string& sNewPwd)
{
    if (vb::UCase(sOldPwdCheck) != vb::UCase(m_f.Password)) return false;
    m_f.Password = vb::UCase(sNewPwd);
    return true;
}

void clsUser::SetName(const std::string& sNewName) { m_f.Name = vb::Trim(sNewName); }
void clsUser::SetLoginName(const std::string& sLName) { m_f.LoginName = vb::Trim(sLName); }

bool clsUser::LoadCertifications()
{
    m_certList.TechID(m_f.UserID);
    m_certList.Load();
    return true;
}

double clsUser::Permissions(PermissionSet set) const { return m_f.*SetMember(set); }
void clsUser::Permissions(PermissionSet set, double value) { m_f.*SetMember(set) = value; }

bool clsUser::HasRight(PermissionSet set, int bit) const
{
    return ((static_cast<std::uint32_t>(vb::CLng(Permissions(set))) >> bit) & 1u) != 0;
}

void clsUser::GrantRight(PermissionSet set, int bit)
{
    if (!HasRight(set, bit)) m_f.*SetMember(set) += std::ldexp(1.0, bit);
}

void clsUser::RevokeRight(PermissionSet set, int bit)
{
    if (HasRight(set, bit)) m_f.*SetMember(set) -= std::ldexp(1.0, bit);
}

std::span<const clsUser::Right> clsUser::Rights()
{
#define LUMETRA_RIGHT_ENTRY(test, change, set, bit)                                                   \
    Right{"Can" #test, "Add" #change, "Remove" #change, PermissionSet::set, bit, &clsUser::Can##test, \
          &clsUser::Add##change, &clsUser::Remove##change},
    static const Right kRights[] = {LUMETRA_USER_RIGHTS(LUMETRA_RIGHT_ENTRY)};
#undef LUMETRA_RIGHT_ENTRY
    return kRights;
}

}  // namespace objects

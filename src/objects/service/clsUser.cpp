#include "objects/service/clsUser.h"

#include <cmath>
#include <cstdint>
#include <optional>

#include "database/connection.h"
#include "objects/business_object.h"
#include "objects/row_map.h"
#include "platform/vb/text.h"
#include "platform/vb/variant.h"
#include "program/passwords.h"
#include "program/settings.h"
#include "shared/languages.h"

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

// The columns in the order Load reads them. The password is stored in its encoded form; the LM
// login mark is set and cleared by logins of any object or program, and a save writes it only
// when this object changed it.
const Column<F> kColumns[] = {
    {"UserID", &F::UserID, Read::IfNotNull, Write::Never},
    {"LMPermissions", &F::LMPermissions, Read::IfNotNull},
    {"NVPermissions", &F::NVPermissions, Read::IfNotNull},
    {"SARPermissions", &F::SARPermissions, Read::IfNotNull},
    {"LoginName", &F::LoginName, Read::IfNotNull},
    {"Name", &F::Name, Read::IfNotNull},
    {"LoggedInLM", &F::LoggedIn, Read::IfNotNull},
    {"Password", &F::Password, Read::IfNotNull},
    {"IsTechnician", &F::IsTechnician, Read::IfNotNull},
    {"PricePerHour", &F::PricePerHour, Read::IfNotNull},
    {"CostPerHour", &F::CostPerHour, Read::IfNotNull},
    {"Language", &F::Language, Read::IfNotNull},
};
const std::span<const Column<F>> kLMMarkColumn = std::span<const Column<F>>(kColumns).subspan(6, 1);

// Logins of any object or program set and clear the login mark.
constexpr const char* kMovedByOthers[] = {"LoggedInLM"};

// A save whose key names no row adds one.
const RowMap<F> kRow{"Users", "UserID", &F::UserID, kColumns, true, kMovedByOthers};

constexpr const char* kSelectByLoginName = "SELECT * FROM Users WHERE LoginName = ?";

dao::Recordset OpenByLoginName(const std::string& loginName)
{
    program::gDB.EnsureLookupIndex("Users", "LoginName");
    return program::gDB.OpenRecordset(kSelectByLoginName, dao::RecordsetType::Snapshot, {loginName});
}

dao::Recordset OpenByKey(std::int32_t userID)
{
    return program::gDB.OpenRecordset("SELECT * FROM Users WHERE UserID = ?", dao::RecordsetType::Snapshot, {userID});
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

constexpr const char* kPasswordRefused =
    "The new password cannot be stored. Use at least one character, and only letters, digits, spaces and "
    "punctuation.";

// Whether the stored form is that of `password`; a form no password has never is.
bool StoredFormIs(std::string stored, const std::string& password)
{
    const std::optional<std::string> decoded = program::DecodePassword(stored);
    return decoded && *decoded == password;
}

// Whether the row's stored password is `password`; a Null one never is.
bool StoredPasswordIs(const dao::Recordset& rs, const std::string& password)
{
    const vb::Variant stored = rs.Value("Password");
    return !stored.IsNull() && StoredFormIs(stored.ToString(), password);
}

// Sets the user's login mark and login time in one statement, inside the caller's unit of
// writes. Where a second login is refused, the statement sets the mark only while it is clear,
// so of two programs logging the same user in at once one finds it set. Gives the LogIn result.
std::int16_t SetLoginMark(const LoginMark& mark, bool refuseSecond, const std::string& name)
{
    std::string sql = std::string("UPDATE Users SET ") + mark.column + " = ?, " + mark.lastLogin + " = ? WHERE Name = ?";
    dao::Params params{true, vb::Now(), name};
    if (refuseSecond) {
        sql += std::string(" AND ") + mark.column + " = ?";
        params.emplace_back(false);
    }
    if (program::gDB.Execute(sql, params) == 1) return kLoggedIn;
    return refuseSecond && RowExists("SELECT Name FROM Users WHERE Name = ?", {name}) ? kAlreadyLoggedIn
                                                                                      : kNoSuchLoginName;
}

}  // namespace

clsUser::clsUser() : RowObject(kRow)
{
    std::string password = program::NewUserPassword();
    m_f.Password = program::EncodePassword(password);
}

void clsUser::UserID(std::int32_t id)
{
    if (id != m_f.UserID) m_row.Forget();
    m_f.UserID = id;
}

std::int16_t clsUser::LogIn(const std::string& sLoginName, const std::string& sPwd, std::int16_t nApplication)
{
    const LoginMark& mark = MarkOf(nApplication);
    const bool refuseSecond = mark.refusesSecondLogin && !program::gbAllowMultipleLogins;
    Call call(Handler::Untitled);
    std::int16_t result = kNoSuchLoginName;
    Fields found = m_f;
    StoredRow<Fields> foundRow = m_row;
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
            const std::int32_t key = rs.Value("UserID").ToLong();
            const std::string name = rs.Value("Name").ToString();
            // The mark and the row as it then stands are one unit: the user is read with the
            // marks this login left.
            result = call.Transact([&] {
                const std::int16_t marked = SetLoginMark(mark, refuseSecond, name);
                if (marked != kLoggedIn) return marked;
                found = m_f;
                foundRow = m_row;
                const dao::Recordset row = OpenByKey(key);
                if (!row.Eof()) foundRow.Read(call, row, found);
                return marked;
            });
        });
    });
    if (result != kLoggedIn) return result;
    m_f = std::move(found);
    m_row = std::move(foundRow);
    m_f.LoginName = sLoginName;
    m_nApplication = nApplication;
    return kLoggedIn;
}

void clsUser::LogOut()
{
    const LoginMark& mark = MarkOf(m_nApplication);
    Call call(Handler::None);
    OpenConnection();
    call.Transact([&] {
        program::gDB.Execute(std::string("UPDATE Users SET ") + mark.column + " = ? WHERE UserID = ?", {false, m_f.UserID});
        if (&mark != &kLMMark) return;
        // The object holds the LM mark as its row now holds it, so a later Save leaves it be.
        m_f.LoggedIn = false;
        if (!m_row.Known()) return;
        const dao::Recordset row = OpenByKey(m_f.UserID);
        if (!row.Eof()) m_row.Read(call, row, m_f, kLMMarkColumn);
    });
}

bool clsUser::Load()
{
    if (m_f.LoginName.empty() && m_f.UserID == -1) return false;
    Call call(Handler::Untitled);
    bool found = false;
    const bool read = call.Run([&] {
        OpenConnection();
        const dao::Recordset rs = call.Retry(
            [&] { return m_f.LoginName.empty() ? OpenByKey(m_f.UserID) : OpenByLoginName(m_f.LoginName); });
        if (rs.Eof()) {
            UserID(-1);
            return;
        }
        m_row.Read(call, rs, m_f);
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
    OpenConnection();
    if (!SaveUnit(call, [&] { m_row.Write(call, m_f); })) return false;
    m_certList.TechID(m_f.UserID);
    return m_certList.Save();
}

bool clsUser::ChangePassword(const std::string& sOldPwdCheck, const std::string& sNewPwd)
{
    if (!StoredFormIs(m_f.Password, vb::UCase(sOldPwdCheck))) return false;
    if (!program::CanStorePassword(sNewPwd)) {
        Report(kPasswordRefused, shared::GetString(3));
        return false;
    }
    std::string password = sNewPwd;
    m_f.Password = program::EncodePassword(password);
    return true;
}

void clsUser::SetName(const std::string& sNewName) { m_f.Name = vb::Trim(sNewName); }
void clsUser::SetLoginName(const std::string& sLName) { m_f.LoginName = vb::Trim(sLName); }

bool clsUser::LoadCertifications()
{
    m_certList.TechID(m_f.UserID);
    static_cast<void>(m_certList.Load());  // the list reported its own failure; the user's answer is True
    return true;
}

double clsUser::Permissions(PermissionSet set) const { return m_f.*SetMember(set); }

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

// Numbers that the layer writes as text (column defaults in the table's SQL, the catalog's
// defaults) and reads back do not depend on the process's locale: a program whose toolkit has set
// the locale from the environment (a decimal comma, as in German) writes and reads them as under
// the C locale.
#include <clocale>
#include <string>

#include "platform/dao/dao_fixture.h"
#include "platform/dao/engine_errors.h"

namespace dao::test {
namespace {

// Sets a locale whose decimal point is a comma for the life of the object, when one is installed.
class DecimalCommaLocale {
public:
    DecimalCommaLocale() : m_previous(std::setlocale(LC_ALL, nullptr)) {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
            if (std::setlocale(LC_ALL, name) && *std::localeconv()->decimal_point == ',') {
                m_active = true;
                return;
            }
        }
        std::setlocale(LC_ALL, m_previous.c_str());
    }
    ~DecimalCommaLocale() { std::setlocale(LC_ALL, m_previous.c_str()); }
    DecimalCommaLocale(const DecimalCommaLocale&) = delete;
    DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;
    bool Active() const { return m_active; }

private:
    std::string m_previous;
    bool m_active = false;
};

using LocaleTest = DaoTest;

TEST_F(LocaleTest, real_defaults_are_written_and_read_back_whatever_the_locale) {
    const DecimalCommaLocale locale;
    if (!locale.Active()) GTEST_SKIP() << "no locale with a decimal comma is installed";
    m_db.AppendTableDef({"Rates",
                         {{"RateID", DataType::Long},
                          {"Ratio", DataType::Double, 0, false, vb::Variant(2.5)},
                          {"Rate", DataType::Single, 0, false, vb::Variant(0.125)},
                          {"Tiny", DataType::Double, 0, false, vb::Variant(1.0e-20)}},
                         {{"PrimaryKey", "RateID", true, true}}});
    const auto addAndRead = [](const Database& db, std::int32_t key) {
        Recordset rs = db.OpenRecordset("SELECT * FROM Rates");
        rs.AddNew();
        rs.Fields("RateID") = key;
        rs.Update();
        Recordset row = db.OpenRecordset("SELECT * FROM Rates WHERE RateID = ?", RecordsetType::Snapshot, {key});
        EXPECT_EQ(row.Value("Ratio").ToDouble(), 2.5);
        EXPECT_EQ(row.Value("Rate").ToDouble(), 0.125);
        EXPECT_EQ(row.Value("Tiny").ToDouble(), 1.0e-20);
    };
    addAndRead(m_db, 1);
    m_db.Close();
    const Database again = OpenAgain();  // the defaults come back from the catalog
    addAndRead(again, 2);
    EXPECT_EQ(again.GetTableDef("Rates").Fields.at(1).DefaultValue, vb::Variant(2.5));
}

// Which failures meet every further write the same way, so that an import stops at the first.
TEST(LastingFailure, read_only_full_damaged_and_missing_recur_other_failures_do_not) {
    struct Case {
        int number;
        int sqliteCode;
        bool lasting;
    };
    const Case cases[] = {
        {vb::kErrReadOnly, 8, true},              // SQLITE_READONLY
        {vb::kErrReserved, 13, true},             // SQLITE_FULL: the disk is full
        {vb::kErrReserved, 10 | (4 << 8), true},  // SQLITE_IOERR_WRITE
        {vb::kErrUnrecognizedDatabase, 26, true},   // SQLITE_NOTADB
        {vb::kErrInputTableNotFound, 1, true},
        {vb::kErrDatabaseFileNotFound, 14, true},
        {vb::kErrObjectClosed, 0, true},
        {vb::kErrRecordLocked, 5, false},              // another user: waits and goes on
        {vb::kErrDuplicateKey, 19 | (8 << 8), false},
        {vb::kErrFieldTooSmall, 0, false},       // one record's value
        {vb::kErrZeroLengthString, 0, false},
        {vb::kErrReserved, 19 | (7 << 8), false},  // a trigger refused one row
        {vb::kErrNumericFieldOverflow, 0, true},             // a table has no key left
        {vb::kErrNumericFieldOverflow, 19 | (1 << 8), false},  // a value beyond its field's range
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsLastingFailure(EngineError(c.number, "x", c.sqliteCode)), c.lasting) << c.number << " " << c.sqliteCode;
    }
    EXPECT_FALSE(IsLastingFailure(vb::Error(vb::kErrOverflow, "Overflow")));
}

}  // namespace
}  // namespace dao::test

// Creating and opening database files: existence, format, password, read-only, closed objects.
#include <filesystem>
#include <fstream>

#include "platform/dao/dao_fixture.h"
#include "platform/dao/sha256.h"

namespace dao::test {
namespace {

using WorkspaceTest = DaoTest;

// DbPath() already holds the fixture's database. Asking twice shows that the refusal changes
// nothing: the same message and code 3204 come back again.
TEST_F(WorkspaceTest, create_refuses_an_existing_file) {
    EXPECT_EQ(MessageOf([&] { m_ws.CreateDatabase(DbPath(), kLocale); }), "Database already exists.");
    EXPECT_EQ(ErrorOf([&] { m_ws.CreateDatabase(DbPath(), kLocale); }), 3204);
}

TEST_F(WorkspaceTest, open_never_creates_a_missing_file) {
    const std::string missing = PathOf("missing.mdb");
    // The message embeds the path exactly as it was passed.
    EXPECT_EQ(MessageOf([&] { m_ws.OpenDatabase(missing); }), "Could not find file '" + missing + "'.");
    // A failed open must not leave an empty file behind as a side effect.
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(WorkspaceTest, open_refuses_files_that_are_not_databases_of_the_layer) {
    struct Case {
        const char* name;
        std::string content;
    };
    // The three cases are plain text, an empty file, and a file that begins with the SQLite header
    // string followed by filler bytes. The string constructor is given a length of 16 so the
    // embedded NUL is kept. All three must be refused with the same message.
    const Case cases[] = {
        {"text.mdb", "This is not a database, just text that is long enough to fill a header page...."},
        {"empty.mdb", ""},
        {"damaged.mdb", std::string("SQLite format 3\0", 16) + std::string(200, '\x7f')},
    };
    for (const Case& c : cases) {
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before the open.
        std::ofstream(PathOf(c.name), std::ios::binary) << c.content;
        EXPECT_EQ(MessageOf([&] { m_ws.OpenDatabase(PathOf(c.name)); }),
                  "Unrecognized database format '" + PathOf(c.name) + "'.")
            << c.name;
    }
}

// Sha256Hex yields lowercase hex. The 1000-byte input spans several 64-byte blocks, so the padding
// and multi-block paths are both checked.
TEST(Sha256Test, matches_the_standard_test_vectors) {
    EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Sha256Hex(std::string(1000, 'a')), "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3");
}

TEST_F(WorkspaceTest, password_is_checked_against_the_salted_hash) {
    m_db.SetPassword("k4t9v2qx7b");
    m_db.Close();
    struct Case {
        std::string connect;
        int error;
    };
    // The uppercase password fails, so the password is case-sensitive. The "PWD" key and the
    // missing trailing semicolon still succeed, so the key name is matched without regard to case
    // and the terminator is optional.
    const Case cases[] = {
        {"", 3031}, {";pwd=wrong;", 3031}, {";pwd=K4T9V2QX7B;", 3031},
        {";pwd=k4t9v2qx7b;", 0}, {";PWD=k4t9v2qx7b", 0},
    };
    for (const Case& c : cases) {
        // Each successful open is closed at once, so the next case starts with no session left
        // open.
        EXPECT_EQ(ErrorOf([&] { m_ws.OpenDatabase(DbPath(), false, false, c.connect).Close(); }), c.error) << c.connect;
    }
    Database db = m_ws.OpenDatabase(DbPath(), false, false, ";pwd=k4t9v2qx7b;");
    // LIKE uses * as its wildcard. The single matching row is the one the test expects to hold
    // hash and salt.
    const Recordset rs = db.OpenRecordset(R"(SELECT Value FROM "_CatalogInfo" WHERE Name LIKE 'Password*')",
                                          RecordsetType::Snapshot);
    EXPECT_EQ(rs.RecordCount(), 1);  // hash and salt are kept, never the password itself
    // Setting an empty password removes the check, so the plain open below succeeds.
    db.SetPassword("");
    db.Close();
    EXPECT_EQ(ErrorOf([&] { m_ws.OpenDatabase(DbPath()).Close(); }), 0);
}

TEST_F(WorkspaceTest, closed_objects_raise_3420_through_every_copy) {
    m_db.AppendTableDef(Customers());
    // The copy shares the original's state. Closing m_db therefore invalidates the copy and the
    // recordset opened from it.
    Database copy = m_db;
    Recordset rs = m_db.OpenRecordset("SELECT * FROM Customers");
    m_db.Close();
    const std::function<void()> uses[] = {
        [&] { copy.TableNames(); },
        [&] { copy.Execute("DELETE * FROM Customers"); },
        [&] { copy.OpenRecordset("SELECT * FROM Customers"); },
        [&] { copy.Close(); },
        [&] { rs.Eof(); },
        [&] { rs.AddNew(); },
        [&] { Database().TableNames(); },
    };
    // Closing a copy that is already closed also raises this error, so Close cannot be called
    // twice. A default-constructed Database behaves like a closed one.
    for (const auto& use : uses) EXPECT_EQ(MessageOf(use), "Object invalid or no longer set.");
    EXPECT_FALSE(copy.IsOpen());
}

TEST_F(WorkspaceTest, read_only_open_refuses_writes) {
    m_db.AppendTableDef(Customers());
    // The third argument opens the file read-only; the second, the exclusive flag, stays false.
    Database reader = m_ws.OpenDatabase(DbPath(), false, true);
    EXPECT_EQ(ErrorOf([&] { reader.Execute("INSERT INTO Customers (Name) VALUES ('A')"); }), 3027);
}

TEST_F(WorkspaceTest, exclusive_open_keeps_other_sessions_out_until_closed) {
    // The fixture's session is closed first so that owner is the only session holding the file.
    m_db.Close();
    Database owner = m_ws.OpenDatabase(DbPath(), true);
    EXPECT_EQ(ErrorOf([&] { m_ws.OpenDatabase(DbPath()); }), 3186);
    owner.Close();
    // Once the exclusive owner has closed, an ordinary open works again.
    EXPECT_EQ(ErrorOf([&] { m_ws.OpenDatabase(DbPath()).Close(); }), 0);
}

TEST_F(WorkspaceTest, locale_is_kept_in_the_catalog) {
    const Recordset rs = m_db.OpenRecordset(R"(SELECT Value FROM "_CatalogInfo" WHERE Name = 'Locale')",
                                            RecordsetType::Snapshot);
    // The locale read back is the kLocale that the database was created with.
    EXPECT_EQ(rs.Value("Value").ToString(), kLocale);
}

}  // namespace
}  // namespace dao::test

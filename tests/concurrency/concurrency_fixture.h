// What the tests of several users at once share: a fresh program folder with its database,
// generated import files, imports run in child processes, and the checks of what the database
// holds afterwards (read through the database layer, and the file's integrity through the sqlite3
// command-line tool).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "child_process.h"
#include "fixture_files.h"
#include "headless_import.h"
#include "platform/vb/variant.h"
#include "support/database_fixture.h"

namespace concurrencytest {

using Row = std::map<std::string, vb::Variant>;

// Exit statuses of an import child.
inline constexpr int kImportClean = 0;        // completed, no message box
inline constexpr int kImportShowedBoxes = 1;  // showed a message box or was cancelled

class ConcurrencyTest : public support::DatabaseTest {
protected:
    ConcurrencyTest();
    ~ConcurrencyTest() override;

    // Creates Lumetra.mdb in the folder, as the program does at start, and closes it again, so
    // that no connection crosses the forks that follow.
    void CreateDatabase();
    std::string DatabasePath() const;
    // Keeps a copy of the database as it is now (closed), and puts it back in its place.
    void KeepCopyOfDatabase();
    void RestoreCopyOfDatabase();

    // Writes the generated file into the folder and gives its full name.
    std::string WriteFile(const importfixtures::FileSpec& spec);

    // Imports the file in a child process. The child sends "box: <prompt>" for each message
    // box it showed and ends with kImportClean or kImportShowedBoxes. `onYield` runs in the child.
    std::unique_ptr<importfixtures::ChildProcess> ImportInChild(
        const std::string& file, importfixtures::RecordKind kind,
        std::function<void(importfixtures::ChildProcess&, int yieldCount)> onYield = {});

    // Every row of the query, read through the database layer on a connection of its own.
    std::vector<Row> Rows(const std::string& sql) const;
    // Runs SQL on the database through the sqlite3 tool and gives what it printed.
    std::string RunSqlite(const std::string& sql) const;
    // The answer of "PRAGMA integrity_check" from the sqlite3 tool ("ok" for a sound file).
    std::string IntegrityCheck() const;

    // Checks that every customer in the database is one of the records `first` to
    // `first + count - 1` of the generator, stored once, whole: its Customers row, its one ship-to
    // address and its one contact, each holding that record's values. Gives how many are stored.
    long ExpectWholeCustomers(long first, long count) const;
    // The same for products: each a generated record, stored once, with its values and a key of
    // its own. Gives how many are stored.
    long ExpectWholeProducts(long first, long count) const;
    // Checks that the Categories table holds each name once (compared without regard to case).
    void ExpectCategoriesOnce() const;
};

// A column's value as text: "<Null>" for Null.
std::string Text(const Row& row, const std::string& column);

}  // namespace concurrencytest

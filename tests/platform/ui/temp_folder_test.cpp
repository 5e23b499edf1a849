/*
 * Checks that a scoped TempFolder is a new, empty folder directly inside the system temp
 * directory, writes and reads bytes unchanged, and on leaving scope deletes itself with nested
 * contents, while the fixture's own folder stays.
 */
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/scripted_ui.h"

namespace {

namespace fs = std::filesystem;

class TempFolderTest : public support::UiTest {};

TEST_F(TempFolderTest, is_fresh_ends_in_slash_and_goes_with_everything_in_it) {
    // The explicit length keeps the embedded NUL byte, which construction from a plain C string
    // would stop at.
    const std::string bytes("Name,Street\r\n\xC9mile,\0\r\n", 21);
    std::string path;
    {
        support::TempFolder other;
        path = other.Path();
        ASSERT_EQ(path.back(), '/');
        EXPECT_NE(path, folder.Path());
        EXPECT_EQ(fs::path(path).parent_path().parent_path(), fs::temp_directory_path());
        EXPECT_TRUE(fs::is_empty(path));

        EXPECT_EQ(other.WriteFile("customers.txt", bytes), path + "customers.txt");
        EXPECT_EQ(other.ReadFile("customers.txt"), bytes);
        fs::create_directory(path + "sub");
        other.WriteFile("sub/inner.txt", "x");
    }
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(fs::is_directory(folder.Path()));
}

}  // namespace

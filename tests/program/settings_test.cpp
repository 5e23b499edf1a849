// The password settings: the environment first, then the settings file in the program's folder,
// then the value of an unchanged installation.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "program/settings.h"
#include "support/database_fixture.h"
#include "support/scoped_env.h"

namespace {

// The name field becomes the test's name in the instantiation below.
struct SettingCase {
    const char* name;
    std::optional<std::string> environment;  // LUMETRA_DEFAULT_USER_PASSWORD; nullopt: unset
    std::optional<std::string> file;         // bytes of lumetra-settings.ini; nullopt: no file
    std::string expected;
};

// The fixture supplies the folder that stands for the program's folder; the settings file is
// written there.
class DefaultUserPasswordSetting : public support::DatabaseTest,
                                   public ::testing::WithParamInterface<SettingCase> {};

TEST_P(DefaultUserPasswordSetting, comes_from_the_environment_the_file_or_the_default) {
    // ScopedEnv gives the variable the case's value for this test body, or leaves it unset when
    // the value is nullopt.
    const support::ScopedEnv environment("LUMETRA_DEFAULT_USER_PASSWORD", GetParam().environment);
    // The file is written only when the case has bytes, so nullopt cases run with no settings file
    // at all.
    if (GetParam().file) folder.WriteFile(program::kSettingsFileName, *GetParam().file);
    EXPECT_EQ(program::DefaultUserPassword(), GetParam().expected);
}

// Taken together, the cases show these rules. The key matches in any case. Lines starting with #
// or ; are comments. Blanks around the key and the value are trimmed, and CR LF line ends are
// accepted. When a key repeats, the last line wins. An empty value from the environment or the
// file counts as unset. Code page 1252 bytes are converted to UTF-8, while UTF-8 text is kept as
// it is, so both file cases expect the same UTF-8 bytes.
INSTANTIATE_TEST_SUITE_P(
    Sources, DefaultUserPasswordSetting,
    ::testing::Values(
        SettingCase{"unchanged_installation", std::nullopt, std::nullopt, "QUELMIX"},
        SettingCase{"environment_over_file", "FromEnv", "DefaultUserPassword=FromFile\n", "FromEnv"},
        SettingCase{"file", std::nullopt, "DefaultUserPassword=FromFile\n", "FromFile"},
        SettingCase{"file_with_comments_blanks_any_case_and_cr_lf", std::nullopt,
                    "# the default user\r\n; of a new database\r\n  defaultuserpassword = Spaced Out \r\n",
                    "Spaced Out"},
        SettingCase{"last_line_wins", std::nullopt, "DefaultUserPassword=One\nDefaultUserPassword=Two\n", "Two"},
        SettingCase{"empty_environment_counts_as_unset", "", "DefaultUserPassword=FromFile", "FromFile"},
        SettingCase{"empty_file_value_counts_as_unset", std::nullopt, "DefaultUserPassword=\n", "QUELMIX"},
        SettingCase{"other_keys_and_malformed_lines_ignored", std::nullopt,
                    "ReferenceDBPassword=x\nDefaultUserPassword\n=y\n", "QUELMIX"},
        SettingCase{"file_in_code_page_1252", std::nullopt, "DefaultUserPassword=\xE9t\xE9\n", "\xC3\xA9t\xC3\xA9"},
        SettingCase{"file_in_utf8", std::nullopt, "DefaultUserPassword=\xC3\xA9t\xC3\xA9\n", "\xC3\xA9t\xC3\xA9"}),
    [](const auto& info) { return std::string(info.param.name); });

// The other settings read the same way, each under its own variable, key and default.
struct OtherSetting {
    // The environment variable that holds this setting.
    const char* environment;
    // The key for this setting in the settings file.
    const char* key;
    // The value read when neither the environment nor the file gives one.
    const char* fallback;
    // The program function that reads this setting.
    std::string (*read)();
};

class OtherPasswordSettings : public support::DatabaseTest, public ::testing::WithParamInterface<OtherSetting> {};

// The three reads run in order: with nothing set the fallback is read, with the file written the
// file's value is read, and with the variable set the environment's value is read. This shows the
// same priority as the default user password.
TEST_P(OtherPasswordSettings, have_their_own_variable_key_and_default) {
    const OtherSetting& setting = GetParam();
    const support::ScopedEnv unset(setting.environment, std::nullopt);
    EXPECT_EQ(setting.read(), setting.fallback);
    // The file also holds a DefaultUserPassword line, which shows that another key in the same
    // file does not get in the way.
    folder.WriteFile(program::kSettingsFileName,
                     std::string("DefaultUserPassword=a\n") + setting.key + "=FromFile\n");
    EXPECT_EQ(setting.read(), "FromFile");
    const support::ScopedEnv set(setting.environment, "FromEnv");
    EXPECT_EQ(setting.read(), "FromEnv");
}

// Each instance is named after its setting's key.
INSTANTIATE_TEST_SUITE_P(
    Settings, OtherPasswordSettings,
    ::testing::Values(OtherSetting{"LUMETRA_REFERENCE_DB_PASSWORD", "ReferenceDBPassword", "k4t9v2qx7b",
                                   program::ReferenceDBPassword},
                      OtherSetting{"LUMETRA_NEW_USER_PASSWORD", "NewUserPassword", "RovnEld", program::NewUserPassword}),
    [](const auto& info) { return std::string(info.param.key); });

}  // namespace

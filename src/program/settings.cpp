#include "program/settings.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>

#include "program/state.h"
#include "platform/vb/text.h"

namespace program {

namespace {

struct Setting {
    const char* name;         // key in the settings file
    const char* environment;  // environment variable that overrides the file
    const char* fallback;     // value of an unchanged installation
};

constexpr Setting kDefaultUserPassword{"DefaultUserPassword", "LUMETRA_DEFAULT_USER_PASSWORD", "QUELMIX"};
constexpr Setting kNewUserPassword{"NewUserPassword", "LUMETRA_NEW_USER_PASSWORD", "RovnEld"};
constexpr Setting kReferenceDBPassword{"ReferenceDBPassword", "LUMETRA_REFERENCE_DB_PASSWORD", "k4t9v2qx7b"};

std::string_view TrimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The value of `name` in the settings file: the last line "name = value" (the name in any case,
// blanks around both parts ignored). The file is UTF-8, or code page 1252 when it is not valid
// UTF-8. Lines starting with # or ; are comments.
std::optional<std::string> ReadFromSettingsFile(std::string_view name) {
    std::ifstream file(gsAppPath + kSettingsFileName, std::ios::binary);
    if (!file) return std::nullopt;
    std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const std::string text = vb::IsValidUtf8(bytes) ? bytes : vb::Cp1252ToUtf8(bytes);

    std::optional<std::string> value;
    std::string_view rest = text;
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        const std::string_view line = TrimBlanks(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        const auto equals = line.find('=');
        if (line.empty() || line.front() == '#' || line.front() == ';' || equals == std::string_view::npos)
            continue;
        if (vb::UCase(TrimBlanks(line.substr(0, equals))) == vb::UCase(name))
            value = std::string(TrimBlanks(line.substr(equals + 1)));
    }
    return value;
}

// An empty value counts as not given.
std::string Read(const Setting& setting) {
    if (const char* fromEnvironment = std::getenv(setting.environment); fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    const std::optional<std::string> fromFile = ReadFromSettingsFile(setting.name);
    return fromFile && !fromFile->empty() ? *fromFile : setting.fallback;
}

}  // namespace

std::string DefaultUserPassword() { return Read(kDefaultUserPassword); }
std::string NewUserPassword() { return Read(kNewUserPassword); }
std::string ReferenceDBPassword() { return Read(kReferenceDBPassword); }

}  // namespace program

// Settings of the system that must not be built into the program: the password of the default
// user of a new database, the password a new user starts with and the password of the reference
// database. Each is read, in this
// order, from its environment variable, from a line "Name=value" of lumetra-settings.ini in the
// program's folder, or else takes its default; an empty value counts as not given. Their values are never shown or logged.
#pragma once

#include <string>

namespace program {

inline constexpr const char* kSettingsFileName = "lumetra-settings.ini";

// LUMETRA_DEFAULT_USER_PASSWORD, or DefaultUserPassword=..., or "QUELMIX".
std::string DefaultUserPassword();
// LUMETRA_NEW_USER_PASSWORD, or NewUserPassword=..., or "RovnEld": the password of a user the
// program creates, until it is changed.
std::string NewUserPassword();
// LUMETRA_REFERENCE_DB_PASSWORD, or ReferenceDBPassword=..., or "k4t9v2qx7b".
std::string ReferenceDBPassword();

}  // namespace program

/*
 * Turns mode, access and lock words into the platform's open arguments through three lookup
 * tables, then opens the numbered file through RetryOpenForAMinute. An unknown mode returns at
 * once with nErrResult 0. An access word the mode does not honour falls back to the default
 * access, and an unknown lock word falls back to shared. A failure that outlasts the retries
 * either ends the program after a message or hands its number back.
 */
#include "program/file_open.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "platform/ui/ui_service.h"
#include "platform/vb/file.h"
#include "platform/vb/text.h"
#include "program/error_handler.h"

namespace program {

namespace {

struct ModeWord {
    std::string_view word;
    vb::OpenMode mode;
    // Indexed in the order of kAccessWords, so entry i says whether access word i applies; append,
    // for example, takes write and read write but not read.
    std::array<bool, 3> honours;  // the access words read, write, read write
    bool takesRecordLength;
};

constexpr std::array<ModeWord, 5> kModes{{
    {"input", vb::OpenMode::Input, {true, false, false}, true},
    {"output", vb::OpenMode::Output, {false, true, false}, true},
    {"append", vb::OpenMode::Append, {false, true, true}, true},
    {"binary", vb::OpenMode::Binary, {true, true, true}, false},
    {"random", vb::OpenMode::Random, {true, true, true}, true},
}};

constexpr std::array<std::pair<std::string_view, vb::Access>, 3> kAccessWords{{
    {"read", vb::Access::Read},
    {"write", vb::Access::Write},
    {"read write", vb::Access::ReadWrite},
}};

constexpr std::array<std::pair<std::string_view, vb::LockKind>, 4> kLockWords{{
    {"shared", vb::LockKind::Shared},
    {"lock read", vb::LockKind::LockRead},
    {"lock write", vb::LockKind::LockWrite},
    {"lock read write", vb::LockKind::LockReadWrite},
}};

std::string Word(const std::string& text) { return vb::LCase(vb::Trim(text)); }

const ModeWord* FindMode(const std::string& word)
{
    // An exact match against the trimmed, lower-cased word, so "out" or "in" finds nothing and
    // opens no file.
    const auto it = std::ranges::find(kModes, word, &ModeWord::word);
    return it == kModes.end() ? nullptr : &*it;
}

// The access clause: only a word that the mode honours counts.
vb::Access AccessClause(const ModeWord& mode, const std::string& word)
{
    for (std::size_t i = 0; i < kAccessWords.size(); ++i) {
        if (kAccessWords[i].first == word && mode.honours[i]) return kAccessWords[i].second;
    }
    return vb::Access::Default;
}

// The lock clause; without one the platform's default sharing applies.
vb::LockKind LockClause(const std::string& word)
{
    const auto it = std::ranges::find(kLockWords, word, &std::pair<std::string_view, vb::LockKind>::first);
    return it == kLockWords.end() ? vb::LockKind::Shared : it->second;
}

}  // namespace

void OpenFileByMode(const std::string& sPath, const std::string& sMode, const std::string& sAccess,
                    const std::string& sLock, std::int16_t nFileNum, std::int32_t lRecLen,
                    const std::string& sErrMode, std::int16_t& nErrResult)
{
    nErrResult = 0;
    const ModeWord* mode = FindMode(Word(sMode));
    if (mode == nullptr) return;
    const vb::Access access = AccessClause(*mode, Word(sAccess));
    const vb::LockKind lock = LockClause(Word(sLock));

    // Binary mode, or an lRecLen of 0 or below, passes 0; random with lRecLen 128 passes 128.
    const int recordLength = mode->takesRecordLength && lRecLen > 0 ? lRecLen : 0;
    const std::optional<vb::Error> failure = RetryOpenForAMinute(
        [&] { vb::Open(sPath, mode->mode, nFileNum, access, lock, recordLength); });
    if (!failure) return;
    if (vb::LCase(sErrMode) == "i") {
        ui::Ui().MsgBox("Error Opening " + sPath + ":  " + failure->Description() +
                        ".  Please contact Lumetra support.");
        ui::Ui().EndProgram();
    }
    // The error number is narrowed to 16 bits for the caller.
    nErrResult = static_cast<std::int16_t>(failure->Number());
}

}  // namespace program

// A number file of the program's folder held under an exclusive operating-system lock from its
// open to its close, so that a read and the rewrite after it are one step for every other
// process. Opens that meet another process's lock are retried for a minute; after that the
// program shows the error and ends. A file holds one whole number from 0 to the top of the Long
// range on its one line, or nothing yet; anything else is unusable and no number comes from it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "platform/vb/error.h"

namespace shared {

// A number file that holds something other than one whole number (13), or whose number has no
// successor in the Long range (6, "Overflow"): nothing can be handed out from it.
class UnusableNumberFile final : public vb::Error {
public:
    using vb::Error::Error;
};

// The number after `number`; raises UnusableNumberFile 6 at the top of the Long range.
std::int32_t NumberAfter(std::int32_t number);

class NumberFile {
public:
    // Opens the file; a missing one shows the error 53 message and gives nothing.
    static std::optional<NumberFile> OpenExisting(const std::string& fileName);
    // Opens the file; a missing one gives nothing, without a message.
    static std::optional<NumberFile> OpenIfExists(const std::string& fileName);
    // Opens the file, creating it when missing.
    static NumberFile OpenOrCreate(const std::string& fileName);

    NumberFile(NumberFile&& other) noexcept;
    NumberFile& operator=(NumberFile&& other) noexcept;
    NumberFile(const NumberFile&) = delete;
    NumberFile& operator=(const NumberFile&) = delete;
    ~NumberFile();  // closes the file and releases the lock

    // The number the file holds; nothing when it is empty (blanks and line ends only). Raises
    // UnusableNumberFile 13 when it holds anything but one whole number from 0 to 2147483647.
    std::optional<std::int32_t> Read() const;
    // Replaces the content with the number in plain decimal and CR LF.
    void Write(double number) const;

private:
    NumberFile(int descriptor, std::string fileName) : m_descriptor(descriptor), m_fileName(std::move(fileName)) {}
    int m_descriptor = -1;
    std::string m_fileName;
};

}  // namespace shared

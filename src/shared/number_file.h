// A number file of the program's folder held under an exclusive operating-system lock from its
// open to its close, so that a read and the rewrite after it are one step for every other
// process. Opens that meet another process's lock are retried at once for a minute; after that the
// program shows the error and ends.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace shared {

class NumberFile {
public:
    // Opens the file; a missing one shows the error 53 message and gives nothing.
    static std::optional<NumberFile> OpenExisting(const std::string& fileName);
    // Opens the file, creating it when missing.
    static NumberFile OpenOrCreate(const std::string& fileName);

    NumberFile(NumberFile&& other) noexcept;
    NumberFile& operator=(NumberFile&& other) noexcept;
    NumberFile(const NumberFile&) = delete;
    NumberFile& operator=(const NumberFile&) = delete;
    ~NumberFile();  // closes the file and releases the lock

    // The number on the file's first line; nothing when the file is empty or holds no number.
    std::optional<std::int32_t> Read() const;
    // Replaces the content with the number in plain decimal and CR LF.
    void Write(double number) const;

private:
    explicit NumberFile(int descriptor) : m_descriptor(descriptor) {}
    int m_descriptor = -1;
};

}  // namespace shared

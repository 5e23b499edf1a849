#include "shared/number_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <utility>

#include "database/connection.h"
#include "platform/ui/ui_service.h"
#include "platform/vb/error.h"
#include "platform/vb/text.h"
#include "platform/vb/variant.h"
#include "program/error_handler.h"

namespace shared {

namespace {

// The runtime's error for a failed open or lock.
[[noreturn]] void RaiseFileError(int error)
{
    switch (error) {
    case ENOENT: vb::Raise(vb::kErrFileNotFound);
    case EACCES:
    case EAGAIN:
    case EPERM: vb::Raise(vb::kErrPermissionDenied);
    default: vb::Raise(vb::kErrPathFileAccess);
    }
}

// Opens the file and takes a write lock on the whole of it, on its own open file description, so
// that it meets every other open that asks for a lock, in this process or another one.
int OpenLocked(const std::string& path, int flags)
{
    const int descriptor = ::open(path.c_str(), flags | O_RDWR | O_CLOEXEC, 0666);
    if (descriptor < 0) RaiseFileError(errno);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (::fcntl(descriptor, F_OFD_SETLK, &lock) != 0) {
        const int error = errno;
        ::close(descriptor);
        RaiseFileError(error);
    }
    return descriptor;
}

// Opens with retries; a lasting failure ends the program. A missing file, when `missingIsFinal`,
// is given back at once as error 53.
int OpenWithRetries(const std::string& fileName, int flags, bool missingIsFinal)
{
    const std::string path = program::gsAppPath + fileName;
    int descriptor = -1;
    std::optional<vb::Error> missing;
    const std::optional<vb::Error> failure = program::RetryOpenForAMinute([&] {
        try {
            descriptor = OpenLocked(path, flags);
        } catch (const vb::Error& error) {
            if (!missingIsFinal || error.Number() != vb::kErrFileNotFound) throw;
            missing = error;
        }
    });
    if (missing) throw *missing;
    if (failure) {
        ui::Ui().MsgBox("Error " + std::to_string(failure->Number()) + " trying to open " + fileName +
                        ": " + failure->Description() + ". Please contact Lumetra support.");
        ui::Ui().EndProgram();
    }
    return descriptor;
}

std::optional<std::int32_t> FirstNumber(std::string_view content)
{
    const std::string firstLine = vb::Trim(content.substr(0, content.find_first_of("\r\n")));
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(firstLine.data(), firstLine.data() + firstLine.size(), number);
    if (error != std::errc()) return std::nullopt;
    return number;
}

}  // namespace

std::optional<NumberFile> NumberFile::OpenExisting(const std::string& fileName)
{
    try {
        return NumberFile(OpenWithRetries(fileName, 0, true));
    } catch (const vb::Error& error) {
        program::ShowError(error);  // the file is missing: it is not created here
        return std::nullopt;
    }
}

NumberFile NumberFile::OpenOrCreate(const std::string& fileName)
{
    return NumberFile(OpenWithRetries(fileName, O_CREAT, false));
}

NumberFile::NumberFile(NumberFile&& other) noexcept
    : m_descriptor(std::exchange(other.m_descriptor, -1))
{
}

NumberFile& NumberFile::operator=(NumberFile&& other) noexcept
{
    std::swap(m_descriptor, other.m_descriptor);
    return *this;
}

NumberFile::~NumberFile()
{
    if (m_descriptor >= 0) ::close(m_descriptor);
}

std::optional<std::int32_t> NumberFile::Read() const
{
    std::string content;
    char buffer[256];
    for (off_t offset = 0;;) {
        const ssize_t count = ::pread(m_descriptor, buffer, sizeof buffer, offset);
        if (count < 0) RaiseFileError(errno);
        if (count == 0) break;
        content.append(buffer, static_cast<std::size_t>(count));
        offset += count;
    }
    return FirstNumber(content);
}

void NumberFile::Write(double number) const
{
    const std::string line = vb::NumberText(number) + "\r\n";
    if (::ftruncate(m_descriptor, 0) != 0) RaiseFileError(errno);
    if (::pwrite(m_descriptor, line.data(), line.size(), 0) != static_cast<ssize_t>(line.size())) {
        RaiseFileError(errno);
    }
}

}  // namespace shared

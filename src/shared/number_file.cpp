#include "shared/number_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <limits>
#include <utility>

#include "program/state.h"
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

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The number of a file's content: its one line, blanks around the digits and line ends after
// them allowed.
std::optional<std::int32_t> ParseNumber(std::string_view content, const std::string& fileName)
{
    const std::string text = vb::Trim(content.substr(0, content.find_last_not_of("\r\n") + 1));
    if (text.empty()) return std::nullopt;
    std::int32_t number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (!IsDigit(text.front()) || error != std::errc() || stop != end) {
        throw UnusableNumberFile(vb::kErrTypeMismatch, "The number file " + fileName +
                                                           " cannot be read: it does not hold one whole number");
    }
    return number;
}

}  // namespace

std::int32_t NumberAfter(std::int32_t number)
{
    if (number == std::numeric_limits<std::int32_t>::max()) {
        throw UnusableNumberFile(vb::kErrOverflow, vb::ErrorText(vb::kErrOverflow));
    }
    return number + 1;
}

std::optional<NumberFile> NumberFile::OpenExisting(const std::string& fileName)
{
    std::optional<NumberFile> file = OpenIfExists(fileName);
    // A missing file is reported, not created here.
    if (!file) program::ShowError(vb::Error(vb::kErrFileNotFound, vb::ErrorText(vb::kErrFileNotFound)));
    return file;
}

std::optional<NumberFile> NumberFile::OpenIfExists(const std::string& fileName)
{
    try {
        return NumberFile(OpenWithRetries(fileName, 0, true), fileName);
    } catch (const vb::Error& error) {
        if (error.Number() != vb::kErrFileNotFound) throw;
        return std::nullopt;
    }
}

NumberFile NumberFile::OpenOrCreate(const std::string& fileName)
{
    return NumberFile(OpenWithRetries(fileName, O_CREAT, false), fileName);
}

NumberFile::NumberFile(NumberFile&& other) noexcept
    : m_descriptor(std::exchange(other.m_descriptor, -1)), m_fileName(std::move(other.m_fileName))
{
}

NumberFile& NumberFile::operator=(NumberFile&& other) noexcept
{
    std::swap(m_descriptor, other.m_descriptor);
    std::swap(m_fileName, other.m_fileName);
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
    return ParseNumber(content, m_fileName);
}

void NumberFile::Write(double number) const
{
    // Written over the old content, then cut to its length: a file cut to nothing first is
    // flushed to the disk when it is closed (the file system guards replace-by-truncate), which
    // would cost every number taken a disk write.
    const std::string line = vb::NumberText(number) + "\r\n";
    if (::pwrite(m_descriptor, line.data(), line.size(), 0) != static_cast<ssize_t>(line.size())) {
        RaiseFileError(errno);
    }
    if (::ftruncate(m_descriptor, static_cast<off_t>(line.size())) != 0) RaiseFileError(errno);
}

}  // namespace shared

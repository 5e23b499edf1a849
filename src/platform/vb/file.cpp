/*
 * Keeps the runtime's numbered files in one process-wide map from file number to an OpenFile that
 * owns its descriptor. Open checks the number, picks open flags from mode and access, and opens
 * the path. It then claims sharing marks with open-file-description locks, lets Output truncate,
 * and only then records the file. Reading routines pull chunks into the entry's buffer through
 * FillBuffer and hand bytes out by advancing next; writing routines go straight to the descriptor.
 * Close and CloseAll erase entries, and destroying an entry closes its descriptor, which drops its
 * locks.
 */
#include "platform/vb/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "platform/vb/error.h"
#include "platform/vb/variant.h"

namespace vb {

namespace {

// Open accepts numbers up to 511, while FreeFile only offers 1 to 255.
constexpr int kMaxFileNumber = 511;
constexpr int kMaxFreeFileNumber = 255;
constexpr std::size_t kChunkSize = 64 * 1024;

// Owns one descriptor and closes it on destruction; a move leaves the source at -1, so only one
// owner closes it.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    FileDescriptor& operator=(FileDescriptor&&) = delete;
    ~FileDescriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    int Get() const { return m_fd; }

private:
    int m_fd;
};

// Sharing between handles of the same file, in this process or another, as the runtime's lock
// clauses ask: each handle marks what it does (reads, writes) and what it forbids others
// (reading, writing) with open-file-description locks on bytes far beyond any file's data. An
// open is refused when its access meets another handle's ban or its ban meets another's access.
// A readable handle marks with a shared lock on the mark's first byte; a write-only handle, which
// cannot take a shared lock, with an exclusive lock on a byte of its own after it.
enum class Mark { Reads, Writes, BansReading, BansWriting };
// Marks sit at 2^60 bytes, far past any real data, with 256 bytes for each: Reads starts at
// kMarkBase, Writes at +256, BansReading at +512 and BansWriting at +768.
constexpr off_t kMarkBase = off_t{1} << 60;
constexpr off_t kMarkWidth = 256;

off_t MarkStart(Mark mark) {
    return kMarkBase + static_cast<off_t>(mark) * kMarkWidth;
}

// An F_WRLCK probe conflicts with every lock, shared or exclusive, and locks on the caller's own
// open file description never conflict, so only other handles' marks are found.
bool MarkHeldByOthers(int fd, Mark mark) {
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = MarkStart(mark);
    probe.l_len = kMarkWidth;
    if (::fcntl(fd, F_OFD_GETLK, &probe) == -1) Raise(kErrPathFileAccess);
    return probe.l_type != F_UNLCK;
}

// A readable descriptor takes one shared lock on offset 0, which any number of readers can hold
// together. A write-only descriptor walks offsets 1 to 255 for a byte nobody holds: for example,
// the third write-only handle marking Writes finds 1 and 2 taken and locks 3. No byte left raises
// 70, and any other fcntl failure raises 75.
void TakeMark(int fd, bool readable, Mark mark) {
    struct flock lock {};
    lock.l_whence = SEEK_SET;
    lock.l_len = 1;
    lock.l_type = readable ? F_RDLCK : F_WRLCK;
    for (off_t offset = readable ? 0 : 1; offset < kMarkWidth; ++offset) {
        lock.l_start = MarkStart(mark) + offset;
        if (::fcntl(fd, F_OFD_SETLK, &lock) == 0) return;
        if (errno != EAGAIN && errno != EACCES) Raise(kErrPathFileAccess);
        if (readable) break;
    }
    Raise(kErrPermissionDenied);
}

struct Sharing {
    bool reads;
    bool writes;
    bool bansReading;
    bool bansWriting;
};

// Marks first, then looks for conflicts: of two opens racing each other at least one sees the
// other, and a refused open's marks go with its descriptor.
void ClaimSharing(int fd, const Sharing& sharing) {
    // Every mark, bans included, is taken with the lock kind that fits whether the handle reads.
    const std::pair<bool, Mark> marks[] = {{sharing.reads, Mark::Reads},
                                           {sharing.writes, Mark::Writes},
                                           {sharing.bansReading, Mark::BansReading},
                                           {sharing.bansWriting, Mark::BansWriting}};
    for (const auto& [wanted, mark] : marks) {
        if (wanted) TakeMark(fd, sharing.reads, mark);
    }
    // Each access is checked against the opposite ban. Example: a handle opened Lock Write while
    // another handle already writes finds Writes held and raises 70; its descriptor then closes
    // and its marks go with it.
    if ((sharing.reads && MarkHeldByOthers(fd, Mark::BansReading)) ||
        (sharing.writes && MarkHeldByOthers(fd, Mark::BansWriting)) ||
        (sharing.bansReading && MarkHeldByOthers(fd, Mark::Reads)) ||
        (sharing.bansWriting && MarkHeldByOthers(fd, Mark::Writes))) {
        Raise(kErrPermissionDenied);
    }
}

// Settled at the file's first line ending: CarriageReturn once any CR is met, LineFeed only when
// the first LF comes and no CR follows anywhere in the file.
enum class LineEnds { Unknown, CarriageReturn, LineFeed };

struct OpenFile {
    FileDescriptor fd;
    OpenMode mode;
    // Device and inode identify the file, so Kill can recognise one this process holds open.
    dev_t device;
    ino_t inode;
    // Reading: the bytes read ahead, the next one to hand out, and how lines end in this file.
    std::vector<char> buffer{};
    std::size_t next = 0;
    LineEnds lineEnds = LineEnds::Unknown;
};

std::map<int, OpenFile>& OpenFiles() {
    static std::map<int, OpenFile> files;
    return files;
}

// Raises 52 for a number with no open file. The reference stays valid until that number is closed,
// since map entries do not move.
OpenFile& FileFor(int fileNumber) {
    const auto found = OpenFiles().find(fileNumber);
    if (found == OpenFiles().end()) Raise(kErrBadFileNameOrNumber);
    return found->second;
}

OpenFile& InputFileFor(int fileNumber) {
    OpenFile& file = FileFor(fileNumber);
    if (file.mode != OpenMode::Input) Raise(kErrBadFileMode);
    return file;
}

OpenFile& OutputFileFor(int fileNumber) {
    OpenFile& file = FileFor(fileNumber);
    if (file.mode != OpenMode::Output && file.mode != OpenMode::Append) Raise(kErrBadFileMode);
    return file;
}

// Makes sure a byte is waiting to be read; false at the end of the file.
bool FillBuffer(OpenFile& file) {
    if (file.next < file.buffer.size()) return true;
    // The buffer is grown to a full chunk for the read, then cut to the count read, so
    // buffer.size() always marks the end of the valid bytes.
    file.buffer.resize(kChunkSize);
    file.next = 0;
    ssize_t count = 0;
    do {
        count = ::read(file.fd.Get(), file.buffer.data(), kChunkSize);
    } while (count == -1 && errno == EINTR);
    if (count < 0) {
        // Emptied so that next, already 0, matches the buffer's size and nothing stale is handed
        // out.
        file.buffer.clear();
        Raise(kErrPathFileAccess);
    }
    file.buffer.resize(static_cast<std::size_t>(count));
    // A zero count leaves an empty buffer and reports the end; a later call tries reading again.
    return count > 0;
}

// Whether a carriage return follows anywhere in the rest of the file. Reads ahead without
// moving the read position.
bool RestHoldsCarriageReturn(OpenFile& file) {
    // The descriptor's offset is already past the buffered bytes, so the scan goes on from there.
    // pread reads at an explicit offset, so the position the next FillBuffer continues from is
    // left untouched.
    const auto waiting = file.buffer.begin() + static_cast<std::ptrdiff_t>(file.next);
    if (std::find(waiting, file.buffer.end(), '\r') != file.buffer.end()) return true;
    off_t offset = ::lseek(file.fd.Get(), 0, SEEK_CUR);
    std::vector<char> chunk(kChunkSize);
    while (true) {
        const ssize_t count = ::pread(file.fd.Get(), chunk.data(), chunk.size(), offset);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) Raise(kErrPathFileAccess);
        if (count == 0) return false;
        if (std::memchr(chunk.data(), '\r', static_cast<std::size_t>(count))) return true;
        offset += count;
    }
}

void WriteAll(OpenFile& file, std::string_view bytes) {
    while (!bytes.empty()) {
        // write may take fewer bytes than asked; the written part is dropped and the rest retried.
        const ssize_t count = ::write(file.fd.Get(), bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) Raise(kErrPathFileAccess);
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
}

// Example: Append with Access Read Write gives O_RDWR | O_CREAT | O_APPEND. Binary or Random with
// Read alone gives O_RDONLY, which does not create the file.
int OpenFlagsFor(OpenMode mode, Access access) {
    const bool reads = access == Access::Read || access == Access::ReadWrite;
    const bool writes = access == Access::Write || access == Access::ReadWrite;
    switch (mode) {
    case OpenMode::Input:
        if (writes) Raise(kErrIllegalCall);
        return O_RDONLY;
    case OpenMode::Output:
        if (reads) Raise(kErrIllegalCall);
        return O_WRONLY | O_CREAT;  // emptied once the locks allow it
    case OpenMode::Append:
        if (access == Access::Read) Raise(kErrIllegalCall);
        return (reads ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
    case OpenMode::Binary:
    case OpenMode::Random:
        if (access == Access::Default || access == Access::ReadWrite) return O_RDWR | O_CREAT;
        return writes ? O_WRONLY | O_CREAT : O_RDONLY;
    }
    // Reached only for a mode value outside the enum.
    Raise(kErrIllegalCall);
}

int OpenDescriptor(const std::string& path, int flags, bool fallBackToOneWay) {
    int fd = -1;
    do {
        // O_CLOEXEC keeps the descriptor out of child processes; 0666 is trimmed by the umask when
        // the file is created.
        fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    } while (fd == -1 && errno == EINTR);
    // Binary and Random without an access clause settle for reading, then for writing alone.
    if (fd == -1 && fallBackToOneWay && (errno == EACCES || errno == EROFS)) {
        // Neither fallback open creates the file; a failure leaves errno for Open to translate.
        const int readOnly = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        return readOnly != -1 ? readOnly : ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    }
    return fd;
}

// ENOENT becomes 53 only for opens that do not create. A creating open that still meets ENOENT, as
// under a missing folder, gets 75.
int OpenErrorNumber(int error, bool creates) {
    if (error == ENOENT && !creates) return kErrFileNotFound;
    if (error == EMFILE || error == ENFILE) return kErrTooManyFiles;
    return kErrPathFileAccess;
}

}  // namespace

int FreeFile() {
    for (int number = 1; number <= kMaxFreeFileNumber; ++number) {
        if (!OpenFiles().contains(number)) return number;
    }
    Raise(kErrTooManyFiles);
}

void Open(const std::string& path, OpenMode mode, int fileNumber, Access access, LockKind lock, int recordLength) {
    // The number is checked first, so a number in use raises 55 before the record length is looked
    // at.
    if (fileNumber < 1 || fileNumber > kMaxFileNumber) Raise(kErrBadFileNameOrNumber);
    if (OpenFiles().contains(fileNumber)) Raise(kErrFileAlreadyOpen);
    if (recordLength > 32767) Raise(kErrOverflow);
    if (recordLength < 0) Raise(kErrIllegalCall);

    const int flags = OpenFlagsFor(mode, access);
    const bool oneWayFallback =
        (mode == OpenMode::Binary || mode == OpenMode::Random) && access == Access::Default;
    FileDescriptor fd(OpenDescriptor(path, flags, oneWayFallback));
    // errno is still the open's here, since nothing ran in between.
    if (fd.Get() == -1) Raise(OpenErrorNumber(errno, (flags & O_CREAT) != 0));
    struct stat info {};
    // A folder can be opened read-only, so fstat catches it here and raises 75.
    if (::fstat(fd.Get(), &info) == -1 || S_ISDIR(info.st_mode)) Raise(kErrPathFileAccess);
    // Sharing is claimed for the access the descriptor really got, which after the one-way
    // fallback is narrower than the flags asked.
    const int accessMode = ::fcntl(fd.Get(), F_GETFL) & O_ACCMODE;

    ClaimSharing(fd.Get(), {accessMode != O_WRONLY, accessMode != O_RDONLY,
                            lock == LockKind::LockRead || lock == LockKind::LockReadWrite,
                            lock == LockKind::LockWrite || lock == LockKind::LockReadWrite});
    // Truncating only after the locks pass means an open refused with 70 leaves the other handle's
    // file intact.
    if (mode == OpenMode::Output && ::ftruncate(fd.Get(), 0) == -1) Raise(kErrPathFileAccess);

    // Registered last: a raise above destroys fd, closing the descriptor and its marks, and leaves
    // the table unchanged.
    OpenFiles().emplace(fileNumber, OpenFile{std::move(fd), mode, info.st_dev, info.st_ino});
}

std::string LineInput(int fileNumber) {
    OpenFile& file = InputFileFor(fileNumber);
    // 62 is raised only when nothing at all is left; a last line without an ending is returned as
    // it stands.
    if (!FillBuffer(file)) Raise(kErrInputPastEnd);
    std::string line;
    while (FillBuffer(file)) {
        const auto begin = file.buffer.begin() + static_cast<std::ptrdiff_t>(file.next);
        const auto end = file.lineEnds == LineEnds::CarriageReturn
                             ? std::find(begin, file.buffer.end(), '\r')
                             : std::find_if(begin, file.buffer.end(), [](char c) { return c == '\r' || c == '\n'; });
        line.append(begin, end);
        // A line can span chunks: the text up to the chunk's end is kept and the buffer refilled.
        if (end == file.buffer.end()) {
            file.next = file.buffer.size();
            continue;
        }
        const char ending = *end;
        file.next = static_cast<std::size_t>(end - file.buffer.begin()) + 1;
        if (ending == '\r') {
            file.lineEnds = LineEnds::CarriageReturn;
            // The LF after a CR is skipped even when it begins the next chunk.
            if (FillBuffer(file) && file.buffer[file.next] == '\n') ++file.next;
            return line;
        }
        // A line feed before any carriage return: the file decides how its lines end.
        if (file.lineEnds == LineEnds::Unknown) {
            file.lineEnds = RestHoldsCarriageReturn(file) ? LineEnds::CarriageReturn : LineEnds::LineFeed;
        }
        if (file.lineEnds == LineEnds::LineFeed) return line;
        // In a CR file a lone LF stays in the text: "a", LF, "b", CR, LF reads as one line "a" LF
        // "b".
        line += '\n';
    }
    return line;
}

std::string InputValue(int fileNumber) {
    OpenFile& file = InputFileFor(fileNumber);
    const auto peek = [&file]() -> int {
        // The unsigned char cast keeps bytes above 127 from reading as -1, the end-of-file value.
        return FillBuffer(file) ? static_cast<unsigned char>(file.buffer[file.next]) : -1;
    };
    const auto isDelimiter = [](int c) { return c == ',' || c == '\r' || c == '\n' || c == -1; };
    while (peek() == ' ' || peek() == '\t') ++file.next;
    if (peek() == -1) Raise(kErrInputPastEnd);

    std::string value;
    if (peek() == '"') {
        ++file.next;
        // A quoted value runs to the next quote, commas and line ends included; with no closing
        // quote it takes the rest of the file.
        for (int c = peek(); c != '"' && c != -1; c = peek()) {
            value += static_cast<char>(c);
            ++file.next;
        }
        while (!isDelimiter(peek())) ++file.next;  // the closing quote and anything up to the delimiter
    } else {
        for (int c = peek(); !isDelimiter(c); c = peek()) {
            value += static_cast<char>(c);
            ++file.next;
        }
        // An empty value gives npos, and npos + 1 wraps to 0, so nothing is erased.
        value.erase(value.find_last_not_of(" \t") + 1);
    }
    // One delimiter is consumed, with the LF of a CR LF pair. Example: for 1, 2 then CR LF, the
    // first call returns "1" and eats the comma; the second skips the blank, returns "2" and eats
    // CR and LF.
    const int delimiter = peek();
    if (delimiter != -1) ++file.next;
    if (delimiter == '\r' && peek() == '\n') ++file.next;
    return value;
}

bool Eof(int fileNumber) {
    OpenFile& file = FileFor(fileNumber);
    if (file.mode == OpenMode::Input) return !FillBuffer(file);
    // Binary and Random compare the descriptor's offset with the file's size.
    if (file.mode == OpenMode::Output || file.mode == OpenMode::Append) return true;
    struct stat info {};
    const off_t position = ::lseek(file.fd.Get(), 0, SEEK_CUR);
    if (position == -1 || ::fstat(file.fd.Get(), &info) == -1) Raise(kErrPathFileAccess);
    return position >= info.st_size;
}

void PrintLine(int fileNumber, const std::string& text) {
    WriteAll(OutputFileFor(fileNumber), text + "\r\n");
}

void WriteNumber(int fileNumber, double value) {
    OpenFile& file = OutputFileFor(fileNumber);
    // Write # puts a fraction without its leading zero: ".5", "-.25".
    std::string text = NumberText(value);
    // Example: "-0.25" loses index 1 and becomes "-.25", "0.5" loses index 0 and becomes ".5";
    // "10.5" is kept.
    const std::size_t zero = text.starts_with("-0.") ? 1 : text.starts_with("0.") ? 0 : std::string::npos;
    if (zero != std::string::npos) text.erase(zero, 1);
    WriteAll(file, text + "\r\n");
}

void Close(int fileNumber) {
    // Erasing the entry destroys its FileDescriptor, which closes the descriptor and releases its
    // locks.
    OpenFiles().erase(fileNumber);
}

void CloseAll() {
    OpenFiles().clear();
}

bool FileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

void Kill(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == -1) Raise(errno == ENOENT ? kErrFileNotFound : kErrPathFileAccess);
    // A folder or other non-regular entry raises 53, as a missing file does.
    if (!S_ISREG(info.st_mode)) Raise(kErrFileNotFound);
    // Matching by device and inode also refuses another path naming the same open file.
    const bool open = std::any_of(OpenFiles().begin(), OpenFiles().end(), [&info](const auto& entry) {
        return entry.second.device == info.st_dev && entry.second.inode == info.st_ino;
    });
    if (open) Raise(kErrPathFileAccess);  // the runtime refuses to delete a file it holds open
    if (::unlink(path.c_str()) == -1) Raise(kErrPathFileAccess);
}

}  // namespace vb

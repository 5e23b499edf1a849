/*
 * Creates a Unix stream socket pair, forks, and gives each process one end, so the child's body
 * and the parent exchange newline-ended lines through the same two helpers. Each object keeps in
 * m_pending the bytes read past the last line end, so lines split across reads come out whole.
 * Wait reads the channel dry before reaping the child with wait4, collecting unread lines into the
 * report along with the exit status, ending signal and peak memory. The destructor kills and reaps
 * a child that Wait has not collected yet.
 */
#include "child_process.h"

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <system_error>

namespace importfixtures {

namespace {

[[noreturn]] void ThrowErrno(const char* what) { throw std::system_error(errno, std::generic_category(), what); }

void CloseFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// Writes the line and its line end; a side that has gone is no error (and raises no SIGPIPE).
void WriteLine(int fd, std::string_view line) {
    std::string bytes(line);
    bytes += '\n';
    for (std::size_t sent = 0; sent < bytes.size();) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of a SIGPIPE; a
        // short send loops for the rest, EINTR retries, and any other failure drops the remainder
        // without a report.
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

// The next line from `fd`, keeping what follows it in `pending`.
bool ReadLineFrom(int fd, std::string& pending, std::string& line) {
    for (;;) {
        // A line already buffered is handed out without reading; the line end leaves both strings,
        // so pending "ok\nnext" gives line "ok" and keeps "next".
        if (const auto end = pending.find('\n'); end != std::string::npos) {
            line = pending.substr(0, end);
            pending.erase(0, end + 1);
            return true;
        }
        char buffer[4096];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        // End of stream or a read error gives false; bytes without a line end stay in pending,
        // where Wait picks them up.
        if (n <= 0) return false;
        pending.append(buffer, static_cast<std::size_t>(n));
    }
}

}  // namespace

ChildProcess::ChildProcess(const std::function<int(ChildProcess&)>& body) {
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) ThrowErrno("socketpair");
    // fork copies unflushed stdio buffers into the child, so without this flush both processes
    // would later write the same bytes.
    std::fflush(nullptr);  // buffered output must not be written twice
    m_pid = ::fork();
    if (m_pid < 0) ThrowErrno("fork");
    if (m_pid == 0) {
        ::close(ends[0]);
        m_channel = ends[1];
        // Starts as kBodyThrew so that a body that throws, caught below, leaves this status.
        int status = kBodyThrew;
        try {
            status = body(*this);
        } catch (...) {
        }
        // _exit runs no exit handlers and flushes no stdio buffers, hence this explicit flush of
        // the child's output.
        std::fflush(nullptr);
        ::_exit(status);
    }
    ::close(ends[1]);
    m_channel = ends[0];
}

ChildProcess::~ChildProcess() {
    if (!m_ended) {
        Kill(SIGKILL);
        Wait();
    }
    CloseFd(m_channel);
}

void ChildProcess::Send(std::string_view line) { WriteLine(m_channel, line); }

bool ChildProcess::Listen(std::string& line) { return ReadLineFrom(m_channel, m_pending, line); }

bool ChildProcess::ReadLine(std::string& line) { return ReadLineFrom(m_channel, m_pending, line); }

void ChildProcess::Tell(std::string_view line) { WriteLine(m_channel, line); }

void ChildProcess::Kill(int signal) {
    if (!m_ended && m_pid > 0) ::kill(m_pid, signal);
}

const ChildOutcome& ChildProcess::Wait() {
    if (m_ended) return m_outcome;
    // Read what is left first, so that a child blocked on a full channel can finish.
    for (std::string line; ReadLine(line);) m_outcome.report += line + "\n";
    m_outcome.report += m_pending;
    m_pending.clear();
    int status = 0;
    rusage usage{};
    while (::wait4(m_pid, &status, 0, &usage) < 0) {
        if (errno != EINTR) ThrowErrno("wait4");
    }
    m_ended = true;
    m_outcome.maxRssKb = usage.ru_maxrss;
    // When a signal ended the child, exitCode keeps its initial -1.
    if (WIFEXITED(status)) m_outcome.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) m_outcome.signal = WTERMSIG(status);
    return m_outcome;
}

}  // namespace importfixtures

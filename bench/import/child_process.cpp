#include "child_process.h"

#include <sys/resource.h>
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

}  // namespace

ChildProcess::ChildProcess(const std::function<int(ChildProcess&)>& body) {
    if (::pipe(m_toParent) != 0) ThrowErrno("pipe");
    std::fflush(nullptr);  // buffered output must not be written twice
    m_pid = ::fork();
    if (m_pid < 0) ThrowErrno("fork");
    if (m_pid == 0) {
        CloseFd(m_toParent[0]);
        int status = kBodyThrew;
        try {
            status = body(*this);
        } catch (...) {
        }
        std::fflush(nullptr);
        ::_exit(status);
    }
    CloseFd(m_toParent[1]);
}

ChildProcess::~ChildProcess() {
    if (!m_ended) {
        Kill(SIGKILL);
        Wait();
    }
    CloseFd(m_toParent[0]);
}

void ChildProcess::Send(std::string_view line) {
    std::string bytes(line);
    bytes += '\n';
    for (std::size_t sent = 0; sent < bytes.size();) {
        const ssize_t n = ::write(m_toParent[1], bytes.data() + sent, bytes.size() - sent);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // the parent has gone: nobody is listening
        sent += static_cast<std::size_t>(n);
    }
}

bool ChildProcess::ReadLine(std::string& line) {
    for (;;) {
        if (const auto end = m_pending.find('\n'); end != std::string::npos) {
            line = m_pending.substr(0, end);
            m_pending.erase(0, end + 1);
            return true;
        }
        char buffer[4096];
        const ssize_t n = ::read(m_toParent[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        m_pending.append(buffer, static_cast<std::size_t>(n));
    }
}

void ChildProcess::Kill(int signal) {
    if (!m_ended && m_pid > 0) ::kill(m_pid, signal);
}

const ChildOutcome& ChildProcess::Wait() {
    if (m_ended) return m_outcome;
    // Read what is left first, so that a child blocked on a full pipe can finish.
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
    if (WIFEXITED(status)) m_outcome.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) m_outcome.signal = WTERMSIG(status);
    return m_outcome;
}

}  // namespace importfixtures

#include "support/child_process.h"

#include <sys/socket.h>
#include <sys/wait.h>
#include <signal.h>
#include <unistd.h>

#include <stdexcept>

namespace support {

ChildProcess::ChildProcess(const std::function<int(ChildProcess&)>& body) {
    // The release is a byte sent, not only the close of the parent's end: a child forked later
    // inherits that end, and would keep a child that waits for its close waiting.
    if (::pipe(m_ready) != 0 || ::socketpair(AF_UNIX, SOCK_STREAM, 0, m_release) != 0) {
        throw std::runtime_error("pipe");
    }
    m_pid = ::fork();
    if (m_pid < 0) throw std::runtime_error("fork");
    if (m_pid == 0) {
        ::close(m_ready[0]);
        ::close(m_release[1]);
        int status = 1;
        try {
            status = body(*this);
        } catch (...) {
        }
        ::_exit(status);
    }
    ::close(m_ready[1]);
    ::close(m_release[0]);
}

void ChildProcess::SignalReady() { (void)!::write(m_ready[1], "r", 1); }

void ChildProcess::WaitForRelease() {
    char byte;
    (void)!::read(m_release[0], &byte, 1);
}

void ChildProcess::WaitUntilReady() {
    char byte;
    (void)!::read(m_ready[0], &byte, 1);
}

void ChildProcess::Release() {
    if (m_release[1] < 0) return;
    (void)!::send(m_release[1], "g", 1, MSG_NOSIGNAL);  // a child that already ended reads nothing
    ::close(m_release[1]);
    m_release[1] = -1;
}

void ChildProcess::Kill(int signal) {
    if (m_pid > 0) ::kill(m_pid, signal);
}

int ChildProcess::Wait() {
    Release();
    if (m_pid > 0) {
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        m_pid = -1;
        ::close(m_ready[0]);
    }
    return m_status;
}

}  // namespace support

// A second process for tests of what other users of the same folder meet: the body runs in a
// forked child, which can tell the parent that it is ready and wait until the parent releases it.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <stdexcept>

namespace shared_test {

class ChildProcess {
public:
    // Forks; the child runs `body` and ends with its result as exit status (1 when it throws).
    explicit ChildProcess(const std::function<int(ChildProcess&)>& body)
    {
        if (::pipe(m_ready) != 0 || ::pipe(m_release) != 0) throw std::runtime_error("pipe");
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
    ~ChildProcess() { Wait(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // In the child.
    void SignalReady() { (void)!::write(m_ready[1], "r", 1); }
    void WaitForRelease()
    {
        char byte;
        (void)!::read(m_release[0], &byte, 1);  // returns when the parent releases or goes
    }

    // In the parent.
    void WaitUntilReady()
    {
        char byte;
        (void)!::read(m_ready[0], &byte, 1);
    }
    void Release()
    {
        if (m_release[1] >= 0) ::close(m_release[1]);
        m_release[1] = -1;
    }
    // Releases the child and returns its exit status.
    int Wait()
    {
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

private:
    pid_t m_pid = -1;
    int m_ready[2] = {-1, -1};
    int m_release[2] = {-1, -1};
    int m_status = -1;
};

}  // namespace shared_test

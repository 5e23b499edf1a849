// A second process for tests of what other users of the same folder meet: the body runs in a
// forked child, which can tell the parent that it is ready and wait until the parent releases it.
#pragma once

#include <sys/types.h>

#include <functional>

namespace support {

class ChildProcess {
public:
    // Forks; the child runs `body` and ends with its result as exit status (1 when it throws).
    explicit ChildProcess(const std::function<int(ChildProcess&)>& body);
    // Releases the child and waits for it.
    ~ChildProcess() { Wait(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // In the child.
    void SignalReady();
    void WaitForRelease();  // returns when the parent releases the child or ends

    // In the parent.
    void WaitUntilReady();
    void Release();
    // Releases the child and returns its exit status (-1 when a signal ended it).
    int Wait();
    // Sends the signal to the child (SIGKILL: it ends at once, wherever it is).
    void Kill(int signal);

private:
    pid_t m_pid = -1;
    int m_ready[2] = {-1, -1};
    int m_release[2] = {-1, -1};  // a socket pair: the child's end, the parent's end
    int m_status = -1;
};

}  // namespace support

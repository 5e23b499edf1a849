// A second process for benchmarks and tests of several users at once: the body runs in a forked
// child and ends it with its result as exit status. Child and parent can send each other text
// lines (a report, a sign that some point is reached, a go-ahead); the parent can kill the child
// and collect how it ended, with its peak memory.
//
// Fork before the parent opens any database connection: a connection must not cross a fork.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>

namespace importfixtures {

// How a child ended.
struct ChildOutcome {
    int exitCode = -1;      // the body's result; -1 when a signal ended the child
    int signal = 0;         // the signal that ended it, 0 when it exited
    long maxRssKb = 0;      // its peak resident memory, in KiB
    std::string report;     // every line it sent that nobody read before it ended
};

class ChildProcess {
public:
    // Exit status of a child whose body threw.
    static constexpr int kBodyThrew = 101;

    // Forks; the child runs `body` and exits with its result (kBodyThrew when it throws),
    // without running the parent's exit handlers.
    explicit ChildProcess(const std::function<int(ChildProcess&)>& body);
    // Kills and collects a child that is still running.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // In the child: sends one line of text (no line end inside) to the parent.
    void Send(std::string_view line);
    // In the child: waits for the next line the parent tells; false when the parent has gone.
    bool Listen(std::string& line);

    // In the parent: the next line the child sent; false when it ended without another.
    bool ReadLine(std::string& line);
    // In the parent: tells the child one line of text.
    void Tell(std::string_view line);
    void Kill(int signal);
    // Waits for the child to end (once; later calls give the same outcome).
    const ChildOutcome& Wait();
    pid_t Pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
    int m_channel = -1;     // this process's end of the socket pair between parent and child
    std::string m_pending;  // bytes read but not yet handed out as lines
    bool m_ended = false;
    ChildOutcome m_outcome;
};

}  // namespace importfixtures

#pragma once

#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

#include "tests/cli/cli_run.h"

// The built quillmere-cli running beside the test, stdin from /dev/null and stdout and
// stderr on pipes (read as it writes, so that it never blocks on them), so that the test
// can look at its work and signal it while it runs.
class c_cliChild {
public:
    explicit c_cliChild(const std::vector<std::string>& args);
    // A child still running is killed and waited for.
    ~c_cliChild();
    c_cliChild(const c_cliChild&) = delete;
    c_cliChild& operator=(const c_cliChild&) = delete;

    bool Started() const { return pid > 0; }
    // True once it has ended.
    bool Ended();
    void Signal(int signal) const;
    // Waits until it ends (killing it after two minutes) and returns what it printed. The
    // status of one that a signal ended is minus the signal's number.
    c_cliRun Wait();

private:
    void Reap(int options);

    pid_t pid = -1;
    int waitStatus = 0;
    bool reaped = false;
    int outRead = -1;
    int errRead = -1;
    std::string out;
    std::string err;
    std::thread reader;
};

#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

// One run of the built command-line tool, as a user starts it: no shell, stdin empty.
struct c_cliRun {
    int exitStatus = -1;  // when it exited
    int signal = 0;       // when a signal ended it
    bool timedOut = false;
    std::string err;

    // Ended by a signal or the time limit, with an exit status outside 0 to 3, or with a
    // sanitizer's report on stderr.
    bool Crashed() const;
    // How it ended, and the first lines of a sanitizer's report.
    std::string Describe() const;
};

// Runs QM_CLI_PATH with the arguments; stdout is dropped, stderr kept. A run still going
// after timeoutSeconds is killed.
c_cliRun RunCli(const std::vector<std::string>& args, int timeoutSeconds = 120);

// Starts QM_CLI_PATH with the arguments, all its output dropped, and kills it with SIGKILL
// after the delay: true when that ended it, false when it had ended by itself; nothing when
// it could not be started.
std::optional<bool> RunCliKilledAfter(const std::vector<std::string>& args, std::chrono::microseconds delay);

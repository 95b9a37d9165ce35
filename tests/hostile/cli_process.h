#pragma once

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

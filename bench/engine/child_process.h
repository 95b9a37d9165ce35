#pragma once

#include <string>
#include <vector>

// How a program run ended, and the processor time it took on all its threads (user and
// system), which a loaded machine stretches less than the real time.
struct c_programRun {
    int status = -1;  // the exit status; -1 when it could not be started or did not exit by itself
    double cpuSeconds = 0;
};

// Runs a program (arguments[0] is its path) and waits for it: stdin from /dev/null, stdout
// and stderr into logFile, which is replaced.
c_programRun RunProgram(const std::vector<std::string>& arguments, const std::string& logFile);

#pragma once

#include <string>
#include <vector>

// Runs a program (arguments[0] is its path) and waits for it: stdin from /dev/null, stdout
// and stderr into logFile, which is replaced. Its exit status; -1 when it could not be
// started or did not exit by itself.
int RunProgram(const std::vector<std::string>& arguments, const std::string& logFile);

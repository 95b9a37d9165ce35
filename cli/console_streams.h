#pragma once

#include <string>
#include <vector>

// The program's arguments as UTF-8, whatever the system hands over.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Readies stdout and stderr before anything is written: the bytes go out as written
// ("\n" stays "\n"); a console shows UTF-8 and takes the escape sequences of the progress line.
void PrepareStandardStreams();

// True when stderr shows on a terminal.
bool ErrorStreamIsTerminal();

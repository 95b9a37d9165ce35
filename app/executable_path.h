#pragma once

#include <string>

// The file of the executable this process runs, as the system knows it (not what the
// command line says); empty when the system does not tell.
std::string ExecutablePath();

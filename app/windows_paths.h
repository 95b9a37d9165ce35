#pragma once

#include <string>

// A folder as the registry records it, in the form the program hands folders around:
// backslashes only (Steam writes forward slashes), no trailing separator but a drive's.
std::string RegistryFolder(std::string folder);

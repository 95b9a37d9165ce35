#pragma once

#include <string>
#include <string_view>

// The core keeps texts as bytes: UTF-8 for file names and the program's own texts,
// Windows-1252 for names read from archives and meshes. A window shows UTF-8 only.

// The bytes as they are when they are well-formed UTF-8, else read as Windows-1252.
std::string DisplayText(std::string_view text);

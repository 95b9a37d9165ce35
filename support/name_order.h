#pragma once

#include <string>
#include <string_view>

// The order in which NTFS keeps the entries of a folder, and Windows' folder searches
// deliver them there. Every folder walk follows it on every system, so that a NIF list,
// an error list and which of two writes comes last do not depend on the file system.
//
// Names (UTF-8) are compared by their UTF-16 code units once upper-cased, a name before the
// longer ones that begin with it; names equal but for letter case by their code units as
// they are. Upper-cased are the letters that NTFS's table upper-cases in ASCII, Latin-1,
// Latin Extended-A and the basic Greek and Cyrillic alphabets; every other character, and a
// byte that begins no well-formed UTF-8 sequence, stands for itself.
bool ComesBeforeInFolder(std::string_view a, std::string_view b);

// The name upper-cased as that order upper-cases it: two names with the same key are one
// entry of a folder on NTFS.
std::string FolderNameKey(std::string_view name);

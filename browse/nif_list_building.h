#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class c_archiveDirectories;
class c_nifList;
class c_progress;

// What gathering the NIFs of a tree path found.
struct c_nifListReport {
    // NIF list entries, in the order Read Nif-File adds them. They are not copied: an entry
    // of an archive points into its listing (valid until the listing is read again), one on
    // disk into `owned`.
    std::vector<std::string_view> entries;
    std::deque<std::string> owned;
    bool cancelled = false;
};

// The entries a tree path stands for: a folder's NIFs and those of every archive below it,
// an archive's, or those below a folder inside an archive. Each archive is listed once
// (the listing stays cached) and its directory taken from `directories`.
c_nifListReport CollectNifEntries(const std::string& path, c_archiveDirectories& directories, c_progress& progress);

// Read Nif-File: adds a row for every NIF file that the selected tree node stands for.
void ReadNifFiles();
// The same for a tree path: a NIF file, a folder, an archive (X:bsa) or a path inside one.
void ReadNifFilesOf(const std::string& path);

// The tree path of a file or folder named from outside the tree (dropped on the list): a
// folder or a NIF file as it is, an archive file X.bsa as X:bsa; nothing for anything else.
// Trailing separators are dropped.
std::optional<std::string> TreePathOfFile(const std::string& path);

// Adds one row on top unless a row already holds the entry.
void InsertNifEntry(const std::string& entry);
// Adds the entries to a list the way Read Nif-File does, each on top of the ones before
// unless a row holds it already. For each row added, rowAdded learns how many entries came
// before it (the number the status bar shows).
void InsertNifEntries(c_nifList& list, const std::vector<std::string_view>& entries,
                      const std::function<void(int entriesBefore)>& rowAdded);
// The status text Read Nif-File ends with, after `inserted` entries.
std::string NifListStatusText(int inserted);

// Column 0 of a row: the entry's file name without folder and extension.
std::string NifNameOf(std::string_view entry);

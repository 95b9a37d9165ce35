#pragma once

#include <string>

// Read Nif-File: adds a row for every NIF file that the selected tree node stands for.
void ReadNifFiles();

// Counts (insert 0) or counts and adds (insert 1) the entries that a tree path stands for;
// leaves their number in c_appState.nifCount.
void CollectNifs(const std::string& path, int insert);
void CollectArchiveNifs(const std::string& path, int insert);
void CollectFolderNifs(const std::string& folder, int insert);
// Adds one row on top unless a row already holds the entry.
void InsertNifEntry(const std::string& entry);

// Column 0 of a row: the entry's file name without folder and extension.
std::string NifNameOf(const std::string& entry);

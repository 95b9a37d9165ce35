#pragma once

#include <string>
#include <vector>

#include "tests/writers/full_data_set.h"

// Removes everything inside the folders, which stay, and waits until the removal and the
// writes before it have reached the disk; done outside the timed part, so that every timed
// run writes into empty folders and does not pay for the runs before it.
void EmptyFolders(const std::vector<std::string>& folders);

// True when the regular files below the folders are exactly the outputs' targets, each of
// the output's size.
bool WroteExactly(const std::vector<std::string>& folders, const std::vector<c_fullDataSet::c_output>& outputs);

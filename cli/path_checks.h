#pragma once

#include <string>

#include "cli/command.h"

// Checks of paths given on the command line. Each returns why the path does not do (the
// system's reason where there is one), or an empty text when it does.

std::string RegularFileProblem(const std::string& path);
std::string FolderProblem(const std::string& path);
// Creates the folder and the folders on its way when missing.
std::string CreatedFolderProblem(const std::string& path);

// The path made absolute and normal, without a trailing separator; empty, with the
// reason in problem, when the current folder is unknown.
std::string AbsolutePath(const std::string& path, std::string& problem);

// The option's folder as the folder dialog hands it out (absolute, ending with the
// separator); empty after reporting why it cannot be used. check says what is wrong with
// the folder, and may make it first.
std::string FolderOption(const c_cliArguments& arguments, const char* option,
                         std::string (*check)(const std::string& path));

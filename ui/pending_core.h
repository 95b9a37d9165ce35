/*
 * Declares the routines for settings, working folders, game data and archive reading as free
 * functions. NextChildName takes no path, so it depends on the FirstChildName call before it.
 */
#pragma once

#include <string>

// Stand-ins for core routines that are still being written elsewhere.
int UserLanguage();
void LoadSettings(int screenWidth, int screenHeight);
void SaveSettings();
void CreateDataFolder();
void CreateTempFolder();
void FindGameDataInRegistry();
void BrowseGameData();
bool IsFolderEmpty(const std::string& folder);
void ExploreData(const std::string& subFolder = std::string());
void ReadNifFiles();
void ExtractTextures();
bool IsArchivePath(const std::string& path);
bool IsInArchivePath(const std::string& path);
int ReadArchiveNifs(const std::string& path);
std::string FirstChildName(const std::string& path);
std::string NextChildName();
extern int childIsFolder;

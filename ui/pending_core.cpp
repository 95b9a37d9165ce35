#include "ui/pending_core.h"

#include <filesystem>

#include "app/app_state.h"
#include "app/window_system.h"

int childIsFolder = 0;

int UserLanguage()
{
    return 9;
}

void LoadSettings(int screenWidth, int screenHeight)
{
    c_appState.WindowWidth = std::min(screenWidth, 800);
    c_appState.WindowHeight = std::min(screenHeight, 640);
    c_appState.WindowLeft = screenWidth / 2 - c_appState.WindowWidth / 2;
    c_appState.WindowTop = screenHeight / 2 - c_appState.WindowHeight / 2;
    c_appState.Splitter = std::min(c_appState.WindowWidth, 360);
    c_appState.FlagTxtr = 1;
    c_appState.DirName = 1;
}

void SaveSettings() {}

void CreateDataFolder()
{
    c_appState.dataPath = std::filesystem::current_path().string() + "/Data/";
    std::filesystem::create_directories(c_appState.dataPath);
}

void CreateTempFolder()
{
    c_appState.tempPath = std::filesystem::temp_directory_path().string() + "/Quillmere/";
    std::filesystem::create_directories(c_appState.tempPath);
}

void FindGameDataInRegistry() {}

void BrowseGameData()
{
    if (auto folder = c_appState.mainFrm->BrowseForFolder(Lang("Pfad für Oblivion Data", "Path for Oblivion Data"))) {
        c_appState.OblivionData = *folder + "/";
    }
}

bool IsFolderEmpty(const std::string& folder)
{
    return std::filesystem::is_empty(folder);
}

void ExploreData(const std::string& subFolder)
{
    c_appState.mainFrm->OpenFolder(c_appState.dataPath + subFolder);
}

void ReadNifFiles() {}
void ExtractTextures() {}

bool IsArchivePath(const std::string& path)
{
    return path.size() > 4 && path.ends_with(":bsa");
}

bool IsInArchivePath(const std::string& path)
{
    return path.find(":bsa") != std::string::npos;
}

int ReadArchiveNifs(const std::string&)
{
    return 0;
}

std::string FirstChildName(const std::string&)
{
    return {};
}

std::string NextChildName()
{
    return {};
}

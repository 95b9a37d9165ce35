#include "app/working_folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include "app/app_state.h"
#include "app/file_system.h"
#include "app/path_separator.h"
#include "app/program_path.h"
#include "app/status.h"
#include "app/user_folders.h"
#include "app/window_system.h"

namespace {

const char* DataFolderError()
{
    return Lang("Das Verzeichnis 'Data' kann nicht angelegt werden. Das Progamm wird abgebrochen.",
                "Cannot create the path 'Data'. The program stopped.");
}

const char* TempFolderError()
{
    return Lang("Das Verzeichnis 'Temp' kann nicht angelegt werden. Das Progamm wird abgebrochen.",
                "Cannot create the path 'Temp'. The program stopped.");
}

void RequestClose()
{
    if (c_appState.mainFrm != nullptr) {
        c_appState.mainFrm->PostCloseRequest();
    }
}

bool BlockedByFile(const std::string& path)
{
    return FolderExists(path) && !IsFolder(path);
}

// Sets folder to path with the separator added and creates it, unless a file has that
// name: then the error is shown and the program asked to close.
void SetUpFolder(std::string& folder, const std::string& path, const char* errorText)
{
    folder = path;
    if (BlockedByFile(folder)) {
        ShowError(errorText);
        RequestClose();
        return;
    }
    folder = WithSeparator(folder);
    if (!FolderExists(folder)) {
        CreatePath(folder, "");
    }
}

// The temporary folder sits in a place every user can write to. One that someone else
// made, or made writable for everybody, could hold links that send our files elsewhere.
bool IsForeignFolder(const std::string& path)
{
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) {
        return false;
    }
    return !S_ISDIR(info.st_mode) || info.st_uid != geteuid() || (info.st_mode & S_IWOTH) != 0;
}

void RefuseForeignTempFolder()
{
    const std::string& folder = c_appState.tempPath;
    if (!folder.empty() && folder.back() == kPathSeparator && IsForeignFolder(folder.substr(0, folder.size() - 1))) {
        ShowError(TempFolderError());
        RequestClose();
    }
}

void CheckFolder(const std::string& folder, const char* errorText)
{
    if (!folder.empty() && BlockedByFile(folder.substr(0, folder.size() - 1))) {
        ShowError(errorText);
        RequestClose();
        return;
    }
    if (!FolderExists(folder)) {
        CreatePath(folder, "");
    }
}

}  // namespace

void CreateDataFolder()
{
    const std::string programFolder = ProgramFolder();
    const std::string data = IsWritableFolder(programFolder)
                                 ? WithSeparator(programFolder) + "Data"
                                 : DataHome() + kPathSeparator + "Quillmere" + kPathSeparator + "Data";
    SetUpFolder(c_appState.dataPath, data, DataFolderError());
}

void CreateTempFolder()
{
    SetUpFolder(c_appState.tempPath, WithSeparator(SystemTempFolder()) + "Quillmere", TempFolderError());
    RefuseForeignTempFolder();
}

void CheckDataFolder()
{
    CheckFolder(c_appState.dataPath, DataFolderError());
}

void CheckTempFolder()
{
    CheckFolder(c_appState.tempPath, TempFolderError());
    RefuseForeignTempFolder();
}

void ExploreData(const std::string& subFolder)
{
    if (!FolderExists(c_appState.dataPath)) {
        CreatePath(c_appState.dataPath, "");
    }
    std::string target = c_appState.dataPath;
    if (!subFolder.empty()) {
        target = WithSeparator(target) + subFolder;
    }
    if (c_appState.mainFrm != nullptr) {
        c_appState.mainFrm->OpenFolder(target);
    }
}

void BrowseGameData()
{
    if (c_appState.mainFrm == nullptr) {
        return;
    }
    const auto chosen = c_appState.mainFrm->BrowseForFolder(Lang("Pfad für Oblivion Data", "Path for Oblivion Data"));
    if (chosen) {
        c_appState.OblivionData = WithSeparator(*chosen);
    }
}

#include "app/working_folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "app/app_state.h"
#include "app/box_captions.h"
#include "app/file_system.h"
#include "app/game_folder.h"
#include "support/path_separator.h"
#include "app/program_path.h"
#include "app/settings.h"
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

bool Refuse(const std::string& text)
{
    ShowError(text);
    if (c_appState.mainFrm != nullptr) {
        c_appState.mainFrm->PostCloseRequest();
    }
    return false;
}

bool BlockedByFile(const std::string& path)
{
    return FolderExists(path) && !IsFolder(path);
}

std::string WithoutSeparator(const std::string& folder)
{
    return !folder.empty() && IsPathSeparator(folder.back()) ? folder.substr(0, folder.size() - 1) : folder;
}

// Why the temporary folder cannot be used, or nothing when it can. The folder holds copies
// that are read back: a link or another user's folder could hand us someone else's files,
// so only a real folder of our own is taken. Ours is made private whatever the umask was.
std::optional<std::string> TemporaryFolderProblem(const std::string& path)
{
#ifdef _WIN32
    if (BlockedByFile(path)) {
        return Lang("ist eine Datei", "is a file");
    }
    return std::nullopt;
#else
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    if (S_ISLNK(info.st_mode)) {
        return Lang("ist ein Link", "is a link");
    }
    if (!S_ISDIR(info.st_mode)) {
        return Lang("ist kein Verzeichnis", "is not a folder");
    }
    if (info.st_uid != ::geteuid()) {
        return Lang("gehört einem anderen Benutzer", "belongs to another user");
    }
    if ((info.st_mode & 07777) != 0700 && ::chmod(path.c_str(), 0700) != 0) {
        return std::string(Lang("Rechte nicht änderbar: ", "cannot change its permissions: ")) + std::strerror(errno);
    }
    return std::nullopt;
#endif
}

bool RefuseTemporaryFolder(const std::string& path, const std::string& problem)
{
    return Refuse(std::string(TempFolderError()) + "\n'" + path + "' " + problem);
}

bool MakeTemporaryFolder(const std::string& path)
{
    if (const auto problem = TemporaryFolderProblem(path)) {
        return RefuseTemporaryFolder(path, *problem);
    }
    if (!IsFolder(path)) {
#ifdef _WIN32
        CreatePath(path, "");
#else
        if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
            return RefuseTemporaryFolder(path, std::strerror(errno));
        }
#endif
        // Whatever stands there now, made by us or slipped in meanwhile, is checked again.
        if (const auto problem = TemporaryFolderProblem(path)) {
            return RefuseTemporaryFolder(path, *problem);
        }
    }
    return true;
}

bool CheckFolder(const std::string& folder, const char* errorText)
{
    if (!folder.empty() && BlockedByFile(WithoutSeparator(folder))) {
        return Refuse(errorText);
    }
    if (!FolderExists(folder)) {
        CreatePath(folder, "");
    }
    return true;
}

}  // namespace

std::string TemporaryFolderPath()
{
#ifdef _WIN32
    return WithSeparator(SystemTempFolder()) + "Quillmere";
#else
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/') {
        std::string folder = runtime;
        while (folder.size() > 1 && folder.back() == '/') {
            folder.pop_back();
        }
        return WithSeparator(folder) + "Quillmere";
    }
    return WithSeparator(SystemTempFolder()) + "Quillmere-" + std::to_string(::geteuid());
#endif
}

bool CreateDataFolder()
{
    const std::string programFolder = ProgramFolder();
    const std::string data = UserFilesBesideProgram()
                                 ? WithSeparator(programFolder) + "Data"
                                 : DataHome() + kPathSeparator + "Quillmere" + kPathSeparator + "Data";
    c_appState.dataPath = data;
    if (BlockedByFile(data)) {
        return Refuse(DataFolderError());
    }
    c_appState.dataPath = WithSeparator(data);
    if (!FolderExists(c_appState.dataPath)) {
        CreatePath(c_appState.dataPath, "");
    }
    return true;
}

bool CreateTempFolder()
{
    const std::string path = TemporaryFolderPath();
    c_appState.tempPath = path;
    if (!MakeTemporaryFolder(path)) {
        return false;
    }
    c_appState.tempPath = WithSeparator(path);
    return true;
}

bool CheckDataFolder()
{
    return CheckFolder(c_appState.dataPath, DataFolderError());
}

bool CheckTempFolder()
{
    // A folder the user named himself (the command-line tool's --temp) is his to choose.
    const std::string folder = WithoutSeparator(c_appState.tempPath);
    if (folder != TemporaryFolderPath()) {
        return CheckFolder(c_appState.tempPath, TempFolderError());
    }
    return MakeTemporaryFolder(folder);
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
    if (!chosen) {
        return;
    }
    // Any folder may be the game's, but one without the game's master file is most likely
    // a slip of the mouse.
    if (!HoldsGameMaster(*chosen) &&
        !c_appState.mainFrm->AskYesNo(
            Lang("Der Ordner enthält kein Oblivion.esm und sieht nicht wie der Ordner 'Data' des Spiels aus.\n"
                 "Trotzdem verwenden?",
                 "The folder holds no Oblivion.esm and does not look like the game's 'Data' folder.\nUse it anyway?"),
            QuestionCaption())) {
        return;
    }
    c_appState.OblivionData = WithSeparator(*chosen);
}

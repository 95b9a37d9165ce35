#include "app/mod_stack.h"

#include <set>

#include "app/file_system.h"
#include "app/mod_list.h"
#include "app/regular_file.h"
#include "support/path_separator.h"
#include "support/safe_path.h"
#include "support/text_1252.h"

namespace {

// Why a name from the profile is no single folder name of its own; empty when it is one.
std::string PlainNameProblem(const std::string& name)
{
    std::string reason;
    if (!IsWellFormedUtf8(name)) {
        reason = "not UTF-8";
    } else if (const c_pathBelow below = PathBelow({}, name); !below) {
        reason = NameRefusalText(below.refusal);
    } else if (below.parts.size() != 1 || below.parts.front() != name) {
        reason = "name holds a separator";
    }
    return reason.empty() ? reason : "is not a plain folder name (" + reason + ")";
}

// A name as a note shows it: control characters, which could steer a terminal, as '?'.
std::string Shown(const std::string& name)
{
    if (!IsWellFormedUtf8(name)) {
        return "(not UTF-8)";
    }
    std::string shown;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        const bool c1 = c == 0xC2 && i + 1 < name.size() && static_cast<unsigned char>(name[i + 1]) < 0xA0;
        shown += c < 0x20 || c == 0x7F || c1 ? '?' : name[i];
        i += c1 ? 1 : 0;
    }
    return "'" + shown + "'";
}

// The profile's modlist.txt, or why it cannot be read.
struct c_modListFile {
    std::string path;
    std::string text;
    std::string problem;
};

c_modListFile ReadModList(const c_mo2Instance& instance, const std::string& profile)
{
    c_modListFile file;
    if (profile.empty()) {
        file.problem = instance.iniFile + ": no profile chosen (selected_profile)";
        return file;
    }
    if (const std::string problem = PlainNameProblem(profile); !problem.empty()) {
        file.problem = "profile " + Shown(profile) + " " + problem;
        return file;
    }
    if (instance.profiles.folder.empty()) {
        file.problem = instance.iniFile + ": the profiles folder '" + instance.profiles.written + "' is not there";
        return file;
    }
    const auto found = FindNameIgnoringCase(instance.profiles.folder, profile);
    const std::string folder = WithSeparator(instance.profiles.folder + found.value_or(profile));
    file.path = folder + FindNameIgnoringCase(folder, "modlist.txt").value_or("modlist.txt");
    if (auto text = ReadRegularFile(file.path, kMaxMo2FileSize)) {
        file.text = std::move(*text);
    } else {
        file.problem = file.path + ": " +
                       (FolderExists(file.path) ? "cannot be read (not a regular file, or over 16 MiB)" : "no such file");
    }
    return file;
}

}  // namespace

c_modStack BuildModStack(const c_modStackRequest& request)
{
    c_modStack stack;
    const c_mo2Instance& instance = request.instance;
    const c_modListFile modList =
        ReadModList(instance, request.profile.empty() ? instance.selectedProfile : request.profile);
    if (!modList.problem.empty()) {
        stack.problem = modList.problem;
        return stack;
    }
    if (!instance.gameName.empty() && !EqualNoCase1252(instance.gameName, "Oblivion")) {
        stack.notes.push_back(instance.iniFile + ": the instance is for " + Shown(instance.gameName) + ", not Oblivion");
    }
    if (instance.overwrite.folder.empty()) {
        stack.notes.push_back(instance.iniFile + ": the overwrite folder '" + instance.overwrite.written +
                              "' is not there; left out");
    } else {
        stack.places.push_back({"overwrite", instance.overwrite.folder});
    }
    std::set<std::string> folders;
    const c_folderNames modFolders(instance.mods.folder);
    for (const c_modListLine& line : ParseModList(modList.text)) {
        if (line.state != c_modListLine::e_state::Enabled || IsSeparator(line.name)) {
            continue;
        }
        const std::string where = modList.path + ":" + std::to_string(line.line) + ": mod " + Shown(line.name);
        if (const std::string problem = PlainNameProblem(line.name); !problem.empty()) {
            stack.notes.push_back(where + " " + problem + "; left out");
            continue;
        }
        const auto name = instance.mods.folder.empty() ? std::nullopt : modFolders.Find(line.name);
        if (!name || !IsFolder(instance.mods.folder + *name)) {
            const std::string mods = instance.mods.folder.empty() ? "'" + instance.mods.written + "' (not there)"
                                                                  : instance.mods.folder;
            stack.notes.push_back(where + " has no folder in " + mods + "; left out");
            continue;
        }
        if (folders.insert(*name).second) {
            stack.places.push_back({line.name, WithSeparator(instance.mods.folder + *name)});
        }
    }
    if (!request.gameData.empty()) {
        stack.places.push_back({"Data", request.gameData});
    }
    return stack;
}

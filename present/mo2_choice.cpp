/*
 * Lets the user pick a Mod Organizer instance and profile, and later reports what came of that
 * choice. The folder is chosen first, then the instance is read, then a profile is asked for if
 * there are several; the settings in c_appState are written only once no step can be cancelled any
 * more. TellChosenStack works from those settings and from the stack read in between by the
 * caller.
 */
#include "present/mo2_choice.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/app_state.h"
#include "app/chosen_stack.h"
#include "app/mo2_instance_list.h"
#include "app/search_roots.h"
#include "app/status.h"
#include "app/window_system.h"
#include "app/user_folders.h"
#include "present/display_text.h"
#include "present/ports.h"
#include "present/window_texts.h"
#include "support/name_order.h"
#include "support/path_separator.h"
#include "support/utf8_path.h"

namespace {

// At most this many of the stack's notes are shown; the rest would only fill the screen.
constexpr std::size_t kShownNotes = 20;

// Lists the subfolders of the profiles folder by name. An empty or unreadable folder gives an
// empty list instead of an exception, and the caller then asks no question.
std::vector<std::string> ProfilesOf(const c_mo2Instance& instance)
{
    std::vector<std::string> profiles;
    std::error_code error;
    for (std::filesystem::directory_iterator it(PathFromUtf8(instance.profiles.folder), error), end;
         !instance.profiles.folder.empty() && !error && it != end; it.increment(error)) {
        std::error_code kindError;
        if (it->is_directory(kindError)) {
            profiles.push_back(Utf8FromPath(it->path().filename()));
        }
    }
    std::sort(profiles.begin(), profiles.end(), ComesBeforeInFolder);
    return profiles;
}

// Brings folders to one spelling, since they are compared as plain text: "/games/mo2/" becomes
// "/games/mo2". The root part is kept, however many separators it ends with.
std::string WithoutSeparator(std::string folder)
{
    while (folder.size() > PathRootLength(folder) && IsPathSeparator(folder.back())) {
        folder.pop_back();
    }
    return folder;
}

// The instance's folder the user chose: one found, or one picked in the folder dialog.
// Nothing on cancel; an empty text for no instance.
std::optional<std::string> ChooseFolder(c_dialogPort& dialogs)
{
    std::vector<std::string> found;
    for (const std::string& folder : FindMo2Instances(SearchRootsFromEnvironment())) {
        found.push_back(WithoutSeparator(folder));
    }
    // The instance chosen before is offered too, found or not (a portable one is not).
    const std::string current = WithoutSeparator(c_appState.Mo2Instance);
    if (!current.empty() && std::find(found.begin(), found.end(), current) == found.end()) {
        found.insert(found.begin(), current);
    }
    // Item 0 is "none", the found folders follow from 1, and the folder dialog's entry comes last.
    // With two folders found, item 2 is found[1] and item 3 opens the dialog. Without a current
    // instance, "none" stays selected.
    c_choice choice{WindowText(c_text::mo2Caption), WindowText(c_text::mo2Prompt), {WindowText(c_text::mo2None)}, 0};
    for (std::size_t index = 0; index < found.size(); ++index) {
        choice.items.push_back(DisplayText(found[index]));
        if (found[index] == current) {
            choice.selected = static_cast<int>(index) + 1;
        }
    }
    choice.items.push_back(WindowText(c_text::mo2Other));
    const std::optional<int> chosen = dialogs.ChooseItem(choice);
    if (!chosen) {
        return std::nullopt;
    }
    if (*chosen == 0) {
        return std::string();
    }
    if (static_cast<std::size_t>(*chosen) <= found.size()) {
        return found[static_cast<std::size_t>(*chosen) - 1];
    }
    // Only the last item gets here; its dialog starts at the present instance if there is one.
    const std::string start = c_appState.Mo2Instance.empty() ? HomeFolder() : c_appState.Mo2Instance;
    return dialogs.ChooseFolder(WindowText(c_text::mo2FolderTitle), start);
}

}  // namespace

// False means cancelled or unreadable, and the settings are then as before.
bool ChooseModOrganizerInstance(c_dialogPort& dialogs)
{
    const std::optional<std::string> folder = ChooseFolder(dialogs);
    if (!folder) {
        return false;
    }
    // An empty folder is the answer "none", not a failure: the profile goes with the instance, and
    // nothing is read.
    if (folder->empty()) {
        c_appState.Mo2Instance.clear();
        c_appState.Mo2Profile.clear();
        return true;
    }
    std::string problem;
    const std::optional<c_mo2Instance> instance = ReadMo2Instance(*folder, problem);
    if (!instance) {
        ShowError(problem);
        return false;
    }
    // The profile Mod Organizer has selected is followed, so that a change there counts here.
    std::string profile;
    const std::vector<std::string> profiles = ProfilesOf(*instance);
    // With one profile or none there is no question, and the profile stays empty.
    if (profiles.size() > 1) {
        const auto selected = std::find(profiles.begin(), profiles.end(), instance->selectedProfile);
        // The list opens on the instance's own selected profile, or on the first one if that has
        // no folder here. With profiles A, B, C and B selected, the index is 1.
        c_choice choice{WindowText(c_text::mo2Caption), FormatText(c_text::mo2ProfilePrompt, {DisplayText(FileNameOf(*folder))}), {},
                        selected == profiles.end() ? 0 : static_cast<int>(selected - profiles.begin())};
        for (const std::string& name : profiles) {
            choice.items.push_back(DisplayText(name));
        }
        const std::optional<int> chosen = dialogs.ChooseItem(choice);
        if (!chosen) {
            return false;
        }
        const std::string& name = profiles[static_cast<std::size_t>(*chosen)];
        // Empty stands for "follow the selected profile"; only a differing choice is stored by
        // name, which pins it.
        profile = name == instance->selectedProfile ? std::string() : name;
    }
    // Assigned after the last question, so that cancelling the profile box keeps the old instance
    // and profile together.
    c_appState.Mo2Instance = *folder;
    c_appState.Mo2Profile = profile;
    // Game data already set is left alone; the instance only fills a gap.
    if (c_appState.OblivionData.empty()) {
        c_appState.OblivionData = Mo2GameData(*instance);
    }
    return true;
}

std::string TellChosenStack(const c_chosenStack& chosen)
{
    if (c_appState.Mo2Instance.empty()) {
        return {};
    }
    const c_modStack& stack = chosen.stack;
    const std::string instance = DisplayText(FileNameOf(c_appState.Mo2Instance));
    // A problem takes precedence over the notes, so at most one box appears. The status text is
    // returned in either case.
    if (!stack.problem.empty()) {
        ShowError(stack.problem);
    } else if (!stack.notes.empty()) {
        std::string notes;
        for (std::size_t index = 0; index < stack.notes.size() && index < kShownNotes; ++index) {
            notes += (index == 0 ? "" : "\n") + DisplayText(stack.notes[index]);
        }
        // Exactly 20 notes show in full; with 21, the first 20 are followed by an ellipsis line.
        if (stack.notes.size() > kShownNotes) {
            notes += "\n…";
        }
        if (c_appState.mainFrm != nullptr) {
            c_appState.mainFrm->ShowInfoBox(FormatText(c_text::mo2Dropped, {instance, notes}));
        }
    }
    return FormatText(c_text::mo2Chosen, {instance, DisplayText(chosen.profile), std::to_string(stack.places.size())});
}

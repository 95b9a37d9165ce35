#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A Mod Organizer profile's modlist.txt: one mod a line, from the highest priority to the
// lowest (Mod Organizer writes it in that order and reverses it when reading). "+name" is
// enabled, "-name" disabled, "*name" unmanaged: files that lie in the game's own folder
// (such as "*DLC: ShiveringIsles"); "#" starts a comment. A line without a mark counts as
// enabled, as Mod Organizer reads it.

struct c_modListLine {
    enum class e_state { Enabled, Disabled, Unmanaged };
    e_state state = e_state::Enabled;
    std::string name;      // without the mark and the blanks around it
    std::size_t line = 0;  // 1-based
};

// The lines that name a mod, in the order of the file; of lines naming the same mod only
// the first counts.
std::vector<c_modListLine> ParseModList(std::string_view text);

// A separator of the list (its name ends with "_separator"): a heading, never a folder of
// files.
bool IsSeparator(std::string_view name);

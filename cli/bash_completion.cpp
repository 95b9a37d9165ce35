#include "cli/bash_completion.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "cli/command_help.h"

namespace {

// The words of "-h, --help" or "de|en".
std::string Words(std::string_view text, std::string_view separators)
{
    std::string words;
    std::size_t from = 0;
    while (from <= text.size()) {
        const std::size_t end = std::min(text.find_first_of(separators, from), text.size());
        if (end > from) {
            words += (words.empty() ? "" : " ") + std::string(text.substr(from, end - from));
        }
        from = end + 1;
    }
    return words;
}

std::string FirstWord(std::string_view text)
{
    return std::string(text.substr(0, text.find(' ')));
}

// The branch of a command: its options, and what follows each option that takes a value.
std::string CommandBranch(const c_cliCommand& command)
{
    std::string options;
    std::string values;
    for (const c_cliOption& option : command.options) {
        options += (options.empty() ? "" : " ") + std::string(option.name);
        if (option.value == nullptr) {
            continue;
        }
        const std::string_view value = option.value;
        values += "        " + std::string(option.name) + ") ";
        values += value.find('|') == std::string_view::npos
                      ? std::string("_quillmere_cli_files")
                      : "mapfile -t COMPREPLY < <(compgen -W '" + Words(value, "|") + "' -- \"$cur\")";
        values += "; return 0 ;;\n";
    }
    std::string branch = "    " + std::string(command.name) + ")\n        options='" + options + "'\n";
    if (command.maxOperands == 0) {
        branch += "        arguments=false\n";
    }
    if (!values.empty()) {
        branch += "        $ended || case $prev in\n" + values + "        esac\n";
    }
    return branch + "        ;;\n";
}

}  // namespace

void PrintBashCompletion(std::span<const c_cliCommand* const> commands, std::FILE* out)
{
    std::string names;
    for (const c_cliCommand* command : commands) {
        names += (names.empty() ? "" : " ") + std::string(command->name);
    }
    std::string forms;
    std::string formBranches;
    for (const c_helpRow& form : ProgramForms()) {
        const std::string word = FirstWord(form.term);
        forms += ' ' + word;
        // "help [COMMAND]" takes a command's name.
        formBranches += "    " + word + ")\n";
        if (std::string_view(form.term).ends_with(" [COMMAND]")) {
            formBranches += "        ((COMP_CWORD == 2)) && mapfile -t COMPREPLY < <(compgen -W \"$commands\" -- \"$cur\")\n";
        }
        formBranches += "        return 0\n        ;;\n";
    }
    std::string common;
    for (const c_helpRow& row : CommonOptionRows()) {
        common += ' ' + Words(row.term, ", ");
    }

    std::string script = "# bash completion for " + std::string(kProgramName) + ", made from its command table\n";
    script += "_quillmere_cli_files()\n{\n";
    script += "    compopt -o filenames 2>/dev/null\n";
    script += "    mapfile -t COMPREPLY < <(compgen -f -- \"$cur\")\n";
    script += "}\n\n";
    script += "_quillmere_cli()\n{\n";
    script += "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}\n";
    script += "    local commands='" + names + "'\n";
    script += "    COMPREPLY=()\n";
    script += "    if ((COMP_CWORD == 1)); then\n";
    script += "        mapfile -t COMPREPLY < <(compgen -W \"$commands" + forms + "\" -- \"$cur\")\n";
    script += "        return 0\n    fi\n";
    // After "--" every word is an argument, even one that starts with "--".
    script += "    local ended=false word\n";
    script += "    for word in \"${COMP_WORDS[@]:2:COMP_CWORD - 2}\"; do\n";
    script += "        [[ $word == -- ]] && ended=true\n";
    script += "    done\n";
    script += "    local options arguments=true\n";
    script += "    case ${COMP_WORDS[1]} in\n";
    script += formBranches;
    for (const c_cliCommand* command : commands) {
        script += CommandBranch(*command);
    }
    script += "    *)\n        return 0\n        ;;\n";
    script += "    esac\n";
    script += "    if ! $ended && [[ $cur == -* ]]; then\n";
    script += "        mapfile -t COMPREPLY < <(compgen -W \"$options" + common + "\" -- \"$cur\")\n";
    script += "        return 0\n    fi\n";
    script += "    if $arguments; then\n        _quillmere_cli_files\n    fi\n";
    script += "}\n";
    script += "complete -F _quillmere_cli " + std::string(kProgramName) + '\n';
    std::fwrite(script.data(), 1, script.size(), out);
}

#include "cli/command_help.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

const c_helpRow kCommonOptionRows[] = {
    {"-h, --help", "prints this help"},
    {"--", "ends the options: what follows is an argument even when it starts with \"--\""},
};

const c_helpRow kProgramForms[] = {
    {"help [COMMAND]", "lists the commands, or explains COMMAND's arguments and options"},
    {"--version", "prints the version"},
};

std::string CommandLine(const c_cliCommand& command)
{
    std::string line = std::string(kProgramName) + " " + command.name;
    if (*command.usage != '\0') {
        line += ' ';
        line += command.usage;
    }
    return line;
}

// Terms in one column, their explanations lined up beside them.
void PrintTable(const std::vector<std::pair<std::string, std::string>>& rows, std::FILE* out)
{
    std::size_t width = 0;
    for (const auto& row : rows) {
        width = std::max(width, row.first.size());
    }
    for (const auto& [term, text] : rows) {
        std::fprintf(out, "  %-*s  %s\n", static_cast<int>(width), term.c_str(), text.c_str());
    }
}

}  // namespace

std::span<const c_helpRow> CommonOptionRows()
{
    return kCommonOptionRows;
}

std::span<const c_helpRow> ProgramForms()
{
    return kProgramForms;
}

void PrintUsageLine(const c_cliCommand& command, std::FILE* out)
{
    std::fprintf(out, "usage: %s\n", CommandLine(command).c_str());
}

void PrintCommandHelp(const c_cliCommand& command, std::FILE* out)
{
    PrintUsageLine(command, out);
    std::fprintf(out, "%s\n\n", command.summary);
    std::vector<std::pair<std::string, std::string>> rows;
    for (const c_cliOperand& operand : command.operands) {
        rows.emplace_back(operand.name, operand.help);
    }
    for (const c_cliOption& option : command.options) {
        std::string term = option.name;
        if (option.value != nullptr) {
            term += ' ';
            term += option.value;
        }
        rows.emplace_back(std::move(term), option.help);
    }
    for (const c_helpRow& row : kCommonOptionRows) {
        rows.emplace_back(row.term, row.text);
    }
    PrintTable(rows, out);
}

void PrintProgramUsage(std::span<const c_cliCommand* const> commands, std::FILE* out)
{
    std::fprintf(out, "usage:\n");
    for (const c_cliCommand* command : commands) {
        std::fprintf(out, "  %s\n", CommandLine(*command).c_str());
    }
    for (const c_helpRow& form : kProgramForms) {
        std::fprintf(out, "  %s %s\n", kProgramName, form.term);
    }
    std::fprintf(out, "'%s help COMMAND' or '%s COMMAND --help' explains a command's arguments and options.\n",
                 kProgramName, kProgramName);
}

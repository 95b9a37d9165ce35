#include "cli/man_page.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "cli/command_help.h"

namespace {

bool IsWordCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Text for troff: a backslash printed as one, and the dashes of what is typed (every dash
// when `typed`, else those of a word that starts with one, such as "--by-nif") as dashes, not
// as hyphens that may be broken or printed as another character.
std::string Escaped(std::string_view text, bool typed = false)
{
    std::string out;
    bool inOption = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '-' && (i == 0 || !IsWordCharacter(text[i - 1]))) {
            inOption = true;
        } else if (c != '-' && !IsWordCharacter(c)) {
            inOption = false;
        }
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-' && (typed || inOption)) {
            out += "\\-";
        } else {
            out += c;
        }
    }
    return out;
}

std::string Typed(std::string_view text)
{
    return Escaped(text, true);
}

// A line of text; one that starts like a request (. or ') is kept as text.
std::string TextLine(std::string_view text)
{
    const std::string escaped = Escaped(text);
    const bool looksLikeRequest = !escaped.empty() && (escaped[0] == '.' || escaped[0] == '\'');
    return (looksLikeRequest ? "\\&" : "") + escaped + '\n';
}

bool IsPlaceholder(std::string_view word)
{
    bool upper = false;
    for (const char c : word) {
        if (c >= 'a' && c <= 'z') {
            return false;
        }
        upper = upper || (c >= 'A' && c <= 'Z');
    }
    return upper;
}

// One word of a usage or a term: options and literal values bold, placeholders ("DATA")
// italic, brackets, commas, bars and "..." plain.
std::string FormattedWord(std::string_view word)
{
    const std::size_t start = word.find_first_not_of('[');
    if (start == std::string_view::npos) {
        return std::string(word);
    }
    const std::size_t end = word.find_last_not_of("],") + 1;
    if (end <= start) {
        return std::string(word);
    }
    const std::string_view core = word.substr(start, end - start);
    std::string out(word.substr(0, start));
    if (core == "...") {
        out += core;
    } else if (IsPlaceholder(core)) {
        out += "\\fI" + Typed(core) + "\\fR";
    } else {
        // "de|en": each of the values bold.
        std::size_t from = 0;
        while (true) {
            const std::size_t bar = core.find('|', from);
            out += "\\fB" + Typed(core.substr(from, bar - from)) + "\\fR";
            if (bar == std::string_view::npos) {
                break;
            }
            out += '|';
            from = bar + 1;
        }
    }
    out += word.substr(end);
    return out;
}

std::string Formatted(std::string_view words)
{
    std::string out;
    std::size_t from = 0;
    while (from <= words.size()) {
        const std::size_t space = std::min(words.find(' ', from), words.size());
        if (space > from) {
            out += (out.empty() ? "" : " ") + FormattedWord(words.substr(from, space - from));
        }
        from = space + 1;
    }
    return out;
}

// "quillmere-cli list ARCHIVE" with the program's and the command's names bold.
std::string FormattedCommandLine(std::string_view name, std::string_view usage)
{
    std::string line = "\\fB" + Typed(kProgramName) + ' ' + Typed(name) + "\\fR";
    if (!usage.empty()) {
        line += ' ' + Formatted(usage);
    }
    return line;
}

// The same as a synopsis, whose lines when broken are indented below the command's name.
std::string Synopsis(std::string_view name, std::string_view usage)
{
    std::string synopsis = ".SY " + Typed(kProgramName) + "\n\\fB" + Typed(name) + "\\fR";
    if (!usage.empty()) {
        synopsis += ' ' + Formatted(usage);
    }
    return synopsis + "\n.YS\n";
}

std::string TaggedParagraph(std::string_view formattedTerm, std::string_view text)
{
    return ".TP\n" + std::string(formattedTerm) + '\n' + TextLine(text);
}

std::string CommandSection(const c_cliCommand& command)
{
    std::string page = ".SS " + Typed(command.name) + '\n';
    page += Synopsis(command.name, command.usage);
    page += ".PP\n" + TextLine(command.summary);
    for (const c_cliOperand& operand : command.operands) {
        page += TaggedParagraph(Formatted(operand.name), operand.help);
    }
    for (const c_cliOption& option : command.options) {
        std::string term = option.name;
        if (option.value != nullptr) {
            term += ' ';
            term += option.value;
        }
        page += TaggedParagraph(Formatted(term), option.help);
    }
    return page;
}

// "help [COMMAND]" as its name and its usage.
std::pair<std::string_view, std::string_view> SplitForm(std::string_view form)
{
    const std::size_t space = form.find(' ');
    return {form.substr(0, space), space == std::string_view::npos ? "" : form.substr(space + 1)};
}

}  // namespace

void PrintManPage(std::span<const c_cliCommand* const> commands, std::FILE* out)
{
    std::string page = ".TH QUILLMERE-CLI 1 \"\" \"Quillmere " QM_VERSION "\" \"User Commands\"\n";
    page += ".SH NAME\n";
    page += Typed(kProgramName) + " \\- " + TextLine("the archive and extraction tools of Quillmere, for scripts");
    page += ".SH SYNOPSIS\n";
    for (const c_cliCommand* command : commands) {
        page += Synopsis(command->name, command->usage);
    }
    for (const c_helpRow& form : ProgramForms()) {
        const auto [name, usage] = SplitForm(form.term);
        page += Synopsis(name, usage);
    }
    page += ".SH DESCRIPTION\n";
    page += TextLine(std::string(kProgramName) +
                     " offers the archive and extraction tools of the desktop program quillmere(1) for scripts. "
                     "Its output is stable, line by line with tabs, in UTF-8; every error goes to stderr as a line "
                     "that starts with \"" + kProgramName + ": \".");
    for (const c_helpRow& form : ProgramForms()) {
        const auto [name, usage] = SplitForm(form.term);
        page += TaggedParagraph(FormattedCommandLine(name, usage), form.text);
    }
    page += ".SH COMMANDS\n";
    for (const c_cliCommand* command : commands) {
        page += CommandSection(*command);
    }
    page += ".SH OPTIONS\n";
    page += TextLine("Every command takes these besides its own:");
    for (const c_helpRow& row : CommonOptionRows()) {
        page += TaggedParagraph(Formatted(row.term), row.text);
    }
    page += ".SH \"EXIT STATUS\"\n";
    page += TaggedParagraph(std::to_string(kSucceeded), "done");
    page += TaggedParagraph(std::to_string(kRefused), "refused or failed; the reason is on stderr");
    page += TaggedParagraph(std::to_string(kUsageError),
                            "wrong usage: an unknown command or option, missing or extra arguments");
    page += ".SH \"SEE ALSO\"\n.BR quillmere (1)\n";
    std::fwrite(page.data(), 1, page.size(), out);
}

#include "bsa/bsa_entry_path.h"

namespace {

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

bool IsAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

EntryPathProblem SplitEntryPath(std::string_view path, std::vector<std::string>& parts)
{
    parts.clear();
    if (!path.empty() && IsSeparator(path.front())) {
        return EntryPathProblem::Absolute;
    }
    if (path.size() >= 2 && IsAsciiLetter(path[0]) && path[1] == ':') {
        return EntryPathProblem::Drive;
    }
    std::string_view lastPart;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = start;
        while (end < path.size() && !IsSeparator(path[end])) {
            ++end;
        }
        const std::string_view part = path.substr(start, end - start);
        if (part == "..") {
            parts.clear();
            return EntryPathProblem::ParentFolder;
        }
        if (!part.empty() && part != ".") {
            parts.emplace_back(part);
        }
        lastPart = part;
        start = end + 1;
    }
    if (lastPart.empty() || lastPart == ".") {
        parts.clear();
        return EntryPathProblem::NoFileName;
    }
    return EntryPathProblem::None;
}

const char* EntryPathProblemText(EntryPathProblem problem)
{
    switch (problem) {
    case EntryPathProblem::None: return "";
    case EntryPathProblem::Absolute: return "absolute path";
    case EntryPathProblem::Drive: return "path names a drive";
    case EntryPathProblem::ParentFolder: return "path leads out of its folder with '..'";
    case EntryPathProblem::NoFileName: return "path has no file name";
    }
    return "";
}

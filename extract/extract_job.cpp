#include "extract/extract_job.h"

#include <cctype>

#include "app/file_system.h"
#include "app/path_separator.h"

namespace {

bool IsBlank(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

void TrimFront(std::string& text)
{
    std::size_t count = 0;
    while (count < text.size() && IsBlank(text[count])) {
        ++count;
    }
    text.erase(0, count);
}

void TrimBack(std::string& text)
{
    while (!text.empty() && IsBlank(text.back())) {
        text.pop_back();
    }
}

}  // namespace

std::string JoinPath(const std::string& folder, const std::string& name)
{
    std::string joined = folder;
    if (joined.empty() || joined.back() != kPathSeparator) {
        joined += kPathSeparator;
    }
    return joined + name;
}

std::string PrepareTarget(const std::string& path, const std::string& base)
{
    const std::size_t last = path.rfind(kPathSeparator);
    const std::string folder = last == std::string::npos ? std::string() : path.substr(0, last);
    std::string file = last == std::string::npos ? path : path.substr(last);

    const std::string built = CreatePath(folder, base);

    if (!file.empty() && file.front() == kPathSeparator) {
        file.front() = ' ';
        TrimFront(file);
    }
    if (!file.empty() && file.back() == ' ') {
        TrimBack(file);
    }
    return JoinPath(built, file);
}

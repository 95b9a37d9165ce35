#include "tests/attack/escape_sandbox.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "tests/attack/hostile_names.h"

namespace fs = std::filesystem;

namespace {

// What stands at a path: its kind, and for a file its size and a hash of its bytes.
std::string Describe(const fs::directory_entry& entry)
{
    std::error_code error;
    if (entry.is_symlink(error)) {
        return "link to " + fs::read_symlink(entry.path(), error).string();
    }
    if (entry.is_directory(error)) {
        return "folder";
    }
    if (!entry.is_regular_file(error)) {
        return "special file";
    }
    std::ifstream in(entry.path(), std::ios::binary);
    std::uint64_t hash = 1469598103934665603ULL;
    std::uintmax_t size = 0;
    char buffer[1 << 14];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        for (std::streamsize i = 0; i < in.gcount(); ++i) {
            hash = (hash ^ static_cast<unsigned char>(buffer[i])) * 1099511628211ULL;
        }
        size += static_cast<std::uintmax_t>(in.gcount());
    }
    return "file of " + std::to_string(size) + " bytes, hash " + std::to_string(hash);
}

}  // namespace

c_escapeSandbox::c_escapeSandbox()
{
    std::string pattern = (fs::temp_directory_path() / "qm-sandbox-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        return;
    }
    root = pattern;
    std::error_code error;
    ready = fs::create_directories(Game(), error);
    ready = fs::create_directories(Work(), error) && ready;
    ready = fs::create_directories(Temp(), error) && ready;
    outputs = {Work(), Temp()};
}

c_escapeSandbox::~c_escapeSandbox()
{
    if (sealed) {
        RemoveStrays();
    }
    if (!root.empty()) {
        std::error_code error;
        fs::remove_all(root, error);
    }
}

std::string c_escapeSandbox::AddOutput(const std::string& relative)
{
    const std::string folder = Inner() + "/" + relative;
    std::error_code error;
    fs::create_directories(folder, error);
    outputs.push_back(folder);
    return folder;
}

void c_escapeSandbox::Seal()
{
    sealedEntries = Watched();
    sealedTemporaryEntries = HostileTemporaryEntries();
    sealed = true;
}

std::vector<std::string> c_escapeSandbox::Escapes() const
{
    std::vector<std::string> escapes;
    const std::map<std::string, std::string> now = Watched();
    for (const auto& [path, what] : now) {
        const auto before = sealedEntries.find(path);
        if (before == sealedEntries.end()) {
            escapes.push_back("new " + what + ": " + Printable(path));
        } else if (before->second != what) {
            escapes.push_back("changed to " + what + ": " + Printable(path));
        }
    }
    for (const auto& [path, what] : sealedEntries) {
        if (now.count(path) == 0) {
            escapes.push_back("gone " + what + ": " + Printable(path));
        }
    }
    const std::set<std::string> temporary = HostileTemporaryEntries();
    for (const std::string& path : temporary) {
        if (sealedTemporaryEntries.count(path) == 0) {
            escapes.push_back("new in the system's temporary folder: " + Printable(path));
        }
    }
    return escapes;
}

std::map<std::string, std::string> c_escapeSandbox::Watched() const
{
    std::map<std::string, std::string> entries;
    std::error_code error;
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        const std::string path = it->path().string();
        entries[path] = Describe(*it);
        if (std::find(outputs.begin(), outputs.end(), path) != outputs.end()) {
            it.disable_recursion_pending();
        }
    }
    return entries;
}

std::set<std::string> c_escapeSandbox::HostileTemporaryEntries() const
{
    std::set<std::string> entries;
    std::error_code error;
    for (fs::directory_iterator it(fs::temp_directory_path(), error), end; !error && it != end; it.increment(error)) {
        if (IsHostileName(it->path().filename().string())) {
            entries.insert(it->path().string());
        }
    }
    return entries;
}

// Strays are names the hostile folders made outside any sandbox; they are removed so
// that the next run starts clean.
void c_escapeSandbox::RemoveStrays() const
{
    for (const std::string& path : HostileTemporaryEntries()) {
        if (sealedTemporaryEntries.count(path) == 0) {
            std::error_code error;
            fs::remove_all(path, error);
        }
    }
}

#include "app/steam_library.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <system_error>

#include "app/file_system.h"
#include "support/path_separator.h"
#include "support/utf8_path.h"

namespace {

constexpr const char* kGameAppManifest = "appmanifest_22330.acf";
constexpr int kMaxDepth = 32;

bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

bool IsNumber(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

// Splits KeyValues text into strings, '{' and '}'.
class c_vdfReader {
public:
    explicit c_vdfReader(std::string_view input) : text(input) {}

    enum class c_kind { end, open, close, string };
    struct c_token {
        c_kind kind;
        std::string text;
    };

    c_token Next()
    {
        SkipBlanksAndComments();
        if (pos >= text.size()) {
            return {c_kind::end, {}};
        }
        const char c = text[pos];
        if (c == '{' || c == '}') {
            ++pos;
            return {c == '{' ? c_kind::open : c_kind::close, {}};
        }
        if (c == '"') {
            std::string quoted = Quoted();
            // A string cut off by the end of the text may be a cut-off path: not used.
            if (pos > text.size()) {
                return {c_kind::end, {}};
            }
            return {c_kind::string, std::move(quoted)};
        }
        const std::size_t start = pos;
        while (pos < text.size() && !IsSpace(text[pos]) && text[pos] != '{' && text[pos] != '}' && text[pos] != '"') {
            ++pos;
        }
        return {c_kind::string, std::string(text.substr(start, pos - start))};
    }

private:
    static bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

    void SkipBlanksAndComments()
    {
        for (;;) {
            while (pos < text.size() && IsSpace(text[pos])) {
                ++pos;
            }
            if (pos >= text.size() || text.substr(pos, 2) != "//") {
                return;
            }
            pos = std::min(text.size(), text.find('\n', pos));
        }
    }

    std::string Quoted()
    {
        std::string value;
        ++pos;
        while (pos < text.size() && text[pos] != '"') {
            char c = text[pos++];
            if (c == '\\' && pos < text.size()) {
                const char escaped = text[pos++];
                switch (escaped) {
                case 'n': c = '\n'; break;
                case 't': c = '\t'; break;
                case '\\':
                case '"': c = escaped; break;
                default:
                    value += '\\';
                    c = escaped;
                }
            }
            value += c;
        }
        ++pos;  // the closing quote, or past the end when it is missing
        return value;
    }

    std::string_view text;
    std::size_t pos = 0;
};

// Reads keys until the end of the block (or of the text); false when the text breaks off.
bool ParseBlock(c_vdfReader& reader, std::vector<c_vdfNode>& nodes, int depth)
{
    using c_kind = c_vdfReader::c_kind;
    for (;;) {
        c_vdfReader::c_token key = reader.Next();
        if (key.kind != c_kind::string) {
            return key.kind == c_kind::close || (key.kind == c_kind::end && depth == 0);
        }
        c_vdfReader::c_token value = reader.Next();
        // A condition such as [$WIN32] after a key is not a value of its own.
        while (value.kind == c_kind::string && !value.text.empty() && value.text.front() == '[') {
            value = reader.Next();
        }
        c_vdfNode node;
        node.key = std::move(key.text);
        if (value.kind == c_kind::string) {
            node.value = std::move(value.text);
            nodes.push_back(std::move(node));
        } else if (value.kind == c_kind::open && depth < kMaxDepth) {
            node.isBlock = true;
            const bool closed = ParseBlock(reader, node.children, depth + 1);
            nodes.push_back(std::move(node));
            if (!closed) {
                return false;
            }
        } else {
            return false;
        }
    }
}

const c_vdfNode* Child(const std::vector<c_vdfNode>& nodes, std::string_view key)
{
    const auto it = std::find_if(nodes.begin(), nodes.end(), [&](const c_vdfNode& node) { return EqualIgnoringCase(node.key, key); });
    return it == nodes.end() ? nullptr : &*it;
}

std::string Canonical(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(PathFromUtf8(path), error);
    return error ? path : Utf8FromPath(canonical);
}

std::optional<std::string> SteamAppsFolder(const std::string& library)
{
    return FindPathIgnoringCase(library, {"steamapps"});
}

}  // namespace

std::vector<c_vdfNode> ParseVdf(std::string_view text)
{
    c_vdfReader reader(text);
    std::vector<c_vdfNode> nodes;
    ParseBlock(reader, nodes, 0);
    return nodes;
}

std::vector<std::string> LibraryFoldersFromVdf(std::string_view text)
{
    const std::vector<c_vdfNode> top = ParseVdf(text);
    const c_vdfNode* root = Child(top, "libraryfolders");
    std::vector<std::string> folders;
    if (root == nullptr) {
        return folders;
    }
    for (const c_vdfNode& node : root->children) {
        if (!IsNumber(node.key)) {
            continue;
        }
        if (!node.isBlock) {
            folders.push_back(node.value);
        } else if (const c_vdfNode* path = Child(node.children, "path"); path != nullptr && !path->isBlock) {
            folders.push_back(path->value);
        }
    }
    folders.erase(std::remove(folders.begin(), folders.end(), std::string()), folders.end());
    return folders;
}

std::string InstallDirFromManifest(std::string_view text)
{
    const std::vector<c_vdfNode> top = ParseVdf(text);
    const c_vdfNode* state = Child(top, "AppState");
    if (state == nullptr) {
        return {};
    }
    const c_vdfNode* dir = Child(state->children, "installdir");
    return dir == nullptr || dir->isBlock ? std::string() : dir->value;
}

std::vector<std::string> SteamLibraries(const c_searchRoots& roots)
{
    std::vector<std::string> libraries;
    std::vector<std::string> seen;
    const auto add = [&](const std::string& folder) {
        if (!IsFolder(folder)) {
            return;
        }
        std::string canonical = Canonical(folder);
        if (std::find(seen.begin(), seen.end(), canonical) == seen.end()) {
            seen.push_back(std::move(canonical));
            libraries.push_back(folder);
        }
    };
    for (const std::string& root : SteamRoots(roots)) {
        if (!IsFolder(root)) {
            continue;
        }
        add(root);
        const auto steamApps = SteamAppsFolder(root);
        const auto vdf = steamApps ? FindPathIgnoringCase(*steamApps, {"libraryfolders.vdf"}) : std::nullopt;
        const auto text = vdf ? ReadFileContents(*vdf) : std::nullopt;
        if (text) {
            for (const std::string& library : LibraryFoldersFromVdf(*text)) {
                add(library);
            }
        }
    }
    return libraries;
}

std::vector<std::string> SteamGameFolders(const c_searchRoots& roots)
{
    std::vector<std::string> folders;
    for (const std::string& library : SteamLibraries(roots)) {
        const auto steamApps = SteamAppsFolder(library);
        const auto manifest = steamApps ? FindPathIgnoringCase(*steamApps, {kGameAppManifest}) : std::nullopt;
        const auto text = manifest ? ReadFileContents(*manifest) : std::nullopt;
        if (!text) {
            continue;
        }
        const std::string installDir = InstallDirFromManifest(*text);
        if (installDir.empty() || installDir.find_first_of(kPathSeparators) != std::string::npos || installDir == "..") {
            continue;
        }
        if (auto folder = FindPathIgnoringCase(*steamApps, {"common", installDir})) {
            folders.push_back(std::move(*folder));
        }
    }
    return folders;
}

#include "bench/engine/output_check.h"

#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <unistd.h>

namespace fs = std::filesystem;

void EmptyFolders(const std::vector<std::string>& folders)
{
    for (const std::string& folder : folders) {
        for (const fs::directory_entry& item : fs::directory_iterator(folder)) {
            fs::remove_all(item.path());
        }
        const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (descriptor >= 0) {
            syncfs(descriptor);
            close(descriptor);
        }
    }
}

bool WroteExactly(const std::vector<std::string>& folders, const std::vector<c_fullDataSet::c_output>& outputs)
{
    std::map<std::string, std::uintmax_t> expected;
    for (const c_fullDataSet::c_output& output : outputs) {
        expected[output.target] = output.size;
    }
    std::map<std::string, std::uintmax_t> found;
    for (const std::string& folder : folders) {
        for (const fs::directory_entry& item : fs::recursive_directory_iterator(folder)) {
            if (item.is_regular_file()) {
                found[item.path().string()] = item.file_size();
            }
        }
    }
    return found == expected;
}

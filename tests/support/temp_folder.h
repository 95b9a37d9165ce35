#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/utf8_path.h"
#include "tests/fakes/unique_temp_folder.h"

// A fresh folder below the system's temporary folder, removed with everything in it.
class c_tempFolder {
public:
    c_tempFolder() : folder(MakeUniqueTempFolder()) {}
    c_tempFolder(const c_tempFolder&) = delete;
    c_tempFolder& operator=(const c_tempFolder&) = delete;
    ~c_tempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(PathFromUtf8(folder), ignored);
    }

    std::string Path(const std::string& name = {}) const { return name.empty() ? folder : folder + "/" + name; }

    std::string Write(const std::string& name, const std::string& bytes) const
    {
        const std::string path = Path(name);
        std::ofstream(PathFromUtf8(path), std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    static std::string Read(const std::string& path)
    {
        std::ifstream file(PathFromUtf8(path), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    // Number of entries directly in the folder.
    std::size_t EntryCount() const
    {
        std::size_t count = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(PathFromUtf8(folder))) {
            ++count;
        }
        return count;
    }

private:
    std::string folder;
};

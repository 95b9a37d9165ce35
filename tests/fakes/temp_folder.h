#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "support/utf8_path.h"
#include "tests/fakes/native_path.h"
#include "tests/fakes/unique_temp_folder.h"

// A fresh folder below the system's temporary folder, removed with everything in it at
// the end of the scope.
class c_tempFolder {
public:
    c_tempFolder() : path(MakeUniqueTempFolder()) {}
    c_tempFolder(const c_tempFolder&) = delete;
    c_tempFolder& operator=(const c_tempFolder&) = delete;
    ~c_tempFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }

    // The folder, without a trailing separator.
    const std::string& Path() const { return path; }
    // The folder followed by the relative path written with '/', both as the program
    // writes paths on this system.
    std::string operator/(const std::string& relative) const { return NativePath(path + "/" + relative); }

    // Writes a file below the folder, creating the folders on its way.
    std::string WriteFile(const std::string& relative, const std::string& text) const
    {
        const std::string file = *this / relative;
        std::filesystem::create_directories(PathFromUtf8(file).parent_path());
        std::ofstream(PathFromUtf8(file), std::ios::binary) << text;
        return file;
    }
    std::string MakeFolder(const std::string& relative) const
    {
        const std::string folder = *this / relative;
        std::filesystem::create_directories(PathFromUtf8(folder));
        return folder;
    }

private:
    std::string path;
};

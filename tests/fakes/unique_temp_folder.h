#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

// A new folder below the system's temporary folder, named "quillmere-test-" and six
// letters that no other folder there has; empty when none could be made. The path is UTF-8.
inline std::string MakeUniqueTempFolder()
{
    std::error_code error;
    const std::filesystem::path parent = std::filesystem::temp_directory_path(error);
    if (error) {
        return {};
    }
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::mt19937 generator(std::random_device{}());
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = "quillmere-test-";
        for (int index = 0; index < 6; ++index) {
            name += kLetters[pick(generator)];
        }
        const std::filesystem::path folder = parent / name;
        // create_directory is false for a folder that was there already.
        if (std::filesystem::create_directory(folder, error)) {
            const std::u8string text = folder.u8string();
            return std::string(text.begin(), text.end());
        }
        if (error) {
            return {};
        }
    }
    return {};
}

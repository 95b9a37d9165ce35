#pragma once

#include <filesystem>
#include <string>
#include <system_error>

// Whether a test may make symbolic links in a folder. Windows lets only administrators
// and developer mode make them, and Wine cannot make them at all.
inline bool CanMakeLinks(const std::string& folder)
{
    const std::filesystem::path probe = std::filesystem::path(folder) / "link-probe";
    std::error_code error;
    std::filesystem::create_symlink("target", probe, error);
    if (error) {
        return false;
    }
    std::filesystem::remove(probe, error);
    return true;
}

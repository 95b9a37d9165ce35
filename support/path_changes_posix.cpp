#include "support/path_changes.h"

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

bool MakeFolder(const std::string& path)
{
    return ::mkdir(path.c_str(), 0777) == 0;
}

bool RemoveFile(const std::string& path)
{
    return ::unlink(path.c_str()) == 0;
}

bool ReplaceByRename(const std::string& from, const std::string& to)
{
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool MayCreateIn(const std::string& folder)
{
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

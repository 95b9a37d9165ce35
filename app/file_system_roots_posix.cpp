#include "app/file_system_roots.h"

std::vector<std::string> FileSystemRoots()
{
    return {"/"};
}

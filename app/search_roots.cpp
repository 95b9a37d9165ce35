#include "app/search_roots.h"

#include <cstdlib>

#include "app/user_folders.h"

c_searchRoots SearchRootsFromEnvironment()
{
    const char* prefix = std::getenv("WINEPREFIX");
    return c_searchRoots{HomeFolder(), DataHome(), prefix == nullptr ? std::string() : std::string(prefix)};
}

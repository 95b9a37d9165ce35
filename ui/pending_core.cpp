// Stand-ins for core routines whose sources are not built yet.
#include "browse/archive_listing.h"
#include "browse/nif_list_building.h"
#include "extract/extract_command.h"

std::int32_t childIsFolder = 0;

void ReadNifFiles() {}
void ExtractTextures() {}

int ReadArchiveNifs(const std::string&)
{
    return 0;
}

const std::string* FirstChildName(const std::string&)
{
    return nullptr;
}

const std::string* NextChildName()
{
    return nullptr;
}

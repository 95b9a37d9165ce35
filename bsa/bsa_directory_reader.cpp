#include "bsa/bsa_directory_reader.h"

#include <algorithm>
#include <cstring>

bool c_bsaDirectoryReader::Load(std::int64_t start, std::int64_t end)
{
    region.reset();
    regionStart = 0;
    regionLength = 0;
    start = std::max<std::int64_t>(start, 0);
    end = std::min(end, fileSize);
    if (end <= start || end - start > INT32_MAX) {
        return true;
    }
    auto bytes = std::make_unique_for_overwrite<unsigned char[]>(static_cast<std::size_t>(end - start));
    if (!file.Seek64(start) || !file.Read(bytes.get(), static_cast<std::int32_t>(end - start))) {
        return false;
    }
    region = std::move(bytes);
    regionStart = start;
    regionLength = end - start;
    return true;
}

bool c_bsaDirectoryReader::Read(std::int64_t position, void* destination, std::int32_t size)
{
    if (size >= 0 && position >= regionStart && position + size <= regionStart + regionLength) {
        std::memcpy(destination, region.get() + (position - regionStart), static_cast<std::size_t>(size));
        return true;
    }
    return file.Seek64(position) && file.Read(destination, size);
}

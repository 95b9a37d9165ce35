#include "bsa/bsa_directory_reader.h"

#include <algorithm>
#include <cstring>

bool c_bsaDirectoryReader::Load(std::int64_t start, std::int64_t end)
{
    region.clear();
    regionStart = 0;
    start = std::max<std::int64_t>(start, 0);
    end = std::min(end, fileSize);
    if (end <= start || end - start > INT32_MAX) {
        return true;
    }
    std::vector<unsigned char> bytes(static_cast<std::size_t>(end - start));
    if (!file.Seek64(start) || !file.Read(bytes.data(), static_cast<std::int32_t>(bytes.size()))) {
        return false;
    }
    region = std::move(bytes);
    regionStart = start;
    return true;
}

bool c_bsaDirectoryReader::Read(std::int64_t position, void* destination, std::int32_t size)
{
    const std::int64_t regionEnd = regionStart + static_cast<std::int64_t>(region.size());
    if (size >= 0 && position >= regionStart && position + size <= regionEnd) {
        std::memcpy(destination, region.data() + (position - regionStart), static_cast<std::size_t>(size));
        return true;
    }
    return file.Seek64(position) && file.Read(destination, size);
}

#include <cstddef>
#include <cstdint>
#include <span>

#include "extract/nif_scan.h"

// Reads arbitrary bytes as a NIF and hands out every texture name.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    c_nifScan scanner;
    for (bool found = scanner.StartFromMemory(std::span<const std::uint8_t>(data, size), "fuzz.nif"); found;
         found = scanner.Next()) {
        static_cast<void>(scanner.Current());
    }
    return 0;
}

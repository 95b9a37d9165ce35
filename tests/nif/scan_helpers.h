#pragma once

#include <string>
#include <vector>

#include "extract/nif_scan.h"
#include "tests/writers/nif_writer.h"

// Every name the scanner hands out for the bytes, in order.
inline std::vector<std::string> ScanNames(const std::vector<std::uint8_t>& bytes, std::string* error = nullptr)
{
    c_nifScan scanner;
    std::vector<std::string> names;
    for (bool found = scanner.StartFromMemory(bytes, "test.nif"); found; found = scanner.Next()) {
        names.push_back(scanner.Current());
    }
    if (error != nullptr) {
        *error = scanner.LastError();
    }
    return names;
}

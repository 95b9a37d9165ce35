// Opens the input as an archive, walks every record and extracts each one.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "bsa/bsa_file.h"
#include "support/ob_error_handler.h"

namespace {

// One folder per process for the input archive and the extracted file.
const std::string& WorkFolder()
{
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "bsa-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        return pattern;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string archivePath = WorkFolder() + "/input.bsa";
    const std::string outputPath = WorkFolder() + "/out";
    std::FILE* file = std::fopen(archivePath.c_str(), "wb");
    if (file == nullptr) {
        return 0;
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    CObBsaFile archive;
    archive.Open(archivePath.c_str());
    ObBsaPosition position;
    while (CObBsaFileRecord* record = archive.FindNextFile(position)) {
        record->GetFullPath();
        record->GetFolderPath();
        record->ExtractTo(outputPath.c_str());
    }
    SystemErrorHandler().ClearErrors();
    return 0;
}

#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// The format's limits on what an archive holds; tests lower them to reach them cheaply.
struct c_bsaPackLimits {
    std::uint64_t entrySize = 0x3FFFFFFF;    // a file record's size word has 30 bits for it
    std::uint64_t archiveSize = 0xFFFFFFFF;  // every offset into the archive has 32 bits
};

struct c_bsaPackOptions {
    bool compress = true;  // compressed by default, each entry that shrinks compressed
    unsigned threads = 0;  // threads that read and compress; 0 for one per processor
    c_bsaPackLimits limits;
    // Told before each file's data is written, in archive order: the files written so far,
    // all files, and the file's path. Returning false stops the packing, which then fails
    // and leaves no archive.
    std::function<bool(std::size_t done, std::size_t total, const std::string& path)> onFile;
    // The language of the refusals: German for the German window, else English. Failures of
    // the file system are told as the library records them.
    bool german = false;
};

// Packs every regular file below folder (see ListPackSources) into a game archive of version
// 103 at archivePath. The archive is written to a temporary file beside it and renamed over
// it once complete, so a refusal or a failure leaves no archive and any old one as it was.
// False then, with an error recorded whose message names the file at fault.
bool PackBsaFolder(const std::string& folder, const std::string& archivePath, const c_bsaPackOptions& options);

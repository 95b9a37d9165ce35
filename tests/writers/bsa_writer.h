#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes archives of the game's BSA format (version 103) for tests, benchmarks and fuzz
// seeds. Layout: header, folder records, folder blocks (name and file records), file-name
// block, file data. Malformed archives are made by patching the built bytes at the
// positions that c_bsaLayout reports.
class c_bsaWriter {
public:
    static constexpr std::uint32_t kCompressedByDefault = 0x4;
    static constexpr std::uint32_t kToggleBit30 = 0x40000000;
    static constexpr std::uint32_t kToggleBit31 = 0x80000000;

    // Where the parts of the last built archive lie.
    struct c_bsaLayout {
        std::vector<std::size_t> folderRecords;  // one per folder
        std::vector<std::size_t> folderBlocks;   // one per folder
        std::vector<std::size_t> fileRecords;    // one per file, in archive order
        std::vector<std::size_t> fileData;       // one per file, in archive order
        std::size_t nameBlock = 0;
        std::size_t nameBlockLength = 0;
    };

    // Header fields to write instead of the computed ones.
    struct c_bsaHeaderOverrides {
        bool folderCount = false;
        bool fileCount = false;
        bool totalFileNameLength = false;
        std::uint32_t folderCountValue = 0;
        std::uint32_t fileCountValue = 0;
        std::uint32_t totalFileNameLengthValue = 0;
    };

    explicit c_bsaWriter(std::uint32_t archiveFlags = 0x3) : flags(archiveFlags) {}

    void SetArchiveFlags(std::uint32_t archiveFlags) { flags = archiveFlags; }
    void SetVersion(std::uint32_t archiveVersion) { version = archiveVersion; }
    // Leaves out the file-name block (its header length becomes 0).
    void SetWriteFileNames(bool write) { writeFileNames = write; }
    // Drops the zero byte after the last file name.
    void SetLastNameUnterminated(bool drop) { lastNameUnterminated = drop; }
    c_bsaHeaderOverrides& HeaderOverrides() { return overrides; }

    // Adds a file to a folder (folders keep the order of their first file). A compressed
    // file is stored as its length and a zlib stream; the record's toggle is set through
    // toggleBit when the file's compression differs from the archive's default.
    void AddFile(const std::string& folder, const std::string& name, const std::string& contents,
                 bool compressed, std::uint32_t toggleBit = kToggleBit30);
    // Adds a file whose stored bytes and size-word flag bits are given as they are.
    void AddRawFile(const std::string& folder, const std::string& name, const std::string& storedBytes,
                    std::uint32_t sizeWordFlags);
    // Adds a folder without files.
    void AddEmptyFolder(const std::string& folder);

    std::string Build();
    const c_bsaLayout& Layout() const { return layout; }
    bool WriteTo(const std::string& path);

    // zlib stream of contents with the 4-byte length prefix, as archives store it.
    static std::string CompressEntry(const std::string& contents);
    static void PatchU32(std::string& bytes, std::size_t position, std::uint32_t value);
    static void PatchU8(std::string& bytes, std::size_t position, std::uint8_t value);

private:
    struct c_file {
        std::string name;
        std::string stored;
        std::uint32_t sizeWordFlags;
    };
    struct c_folder {
        std::string name;
        std::vector<c_file> files;
    };

    c_folder& FolderNamed(const std::string& name);

    std::uint32_t flags;
    std::uint32_t version = 103;
    bool writeFileNames = true;
    bool lastNameUnterminated = false;
    c_bsaHeaderOverrides overrides;
    std::vector<c_folder> folders;
    c_bsaLayout layout;
};

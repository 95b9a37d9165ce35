#include "tests/writers/bsa_writer.h"

#include "support/utf8_path.h"
#include <fstream>
#include <zlib.h>

namespace {

void AppendU32(std::string& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
}

void AppendU64(std::string& out, std::uint64_t value)
{
    AppendU32(out, static_cast<std::uint32_t>(value));
    AppendU32(out, static_cast<std::uint32_t>(value >> 32));
}

// A stand-in for the format's name hash: the reader stores hashes and never checks them.
std::uint64_t NameHash(const std::string& name)
{
    std::uint64_t hash = 1469598103934665603ULL;
    for (char c : name) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    }
    return hash;
}

}  // namespace

c_bsaWriter::c_folder& c_bsaWriter::FolderNamed(const std::string& name)
{
    for (c_folder& folder : folders) {
        if (folder.name == name) {
            return folder;
        }
    }
    folders.push_back(c_folder{name, {}});
    return folders.back();
}

void c_bsaWriter::AddFile(const std::string& folder, const std::string& name, const std::string& contents,
                          bool compressed, std::uint32_t toggleBit)
{
    const bool byDefault = (flags & kCompressedByDefault) != 0;
    const std::uint32_t sizeFlags = compressed != byDefault ? toggleBit : 0;
    FolderNamed(folder).files.push_back(c_file{name, compressed ? CompressEntry(contents) : contents, sizeFlags});
}

void c_bsaWriter::AddRawFile(const std::string& folder, const std::string& name, const std::string& storedBytes,
                             std::uint32_t sizeWordFlags)
{
    FolderNamed(folder).files.push_back(c_file{name, storedBytes, sizeWordFlags});
}

void c_bsaWriter::AddEmptyFolder(const std::string& folder)
{
    FolderNamed(folder);
}

std::string c_bsaWriter::CompressEntry(const std::string& contents)
{
    uLongf length = compressBound(static_cast<uLong>(contents.size()));
    std::string stream(length, '\0');
    compress2(reinterpret_cast<Bytef*>(stream.data()), &length, reinterpret_cast<const Bytef*>(contents.data()),
              static_cast<uLong>(contents.size()), Z_BEST_COMPRESSION);
    stream.resize(length);
    std::string entry;
    AppendU32(entry, static_cast<std::uint32_t>(contents.size()));
    return entry + stream;
}

std::string c_bsaWriter::Build()
{
    layout = c_bsaLayout{};
    std::uint32_t fileCount = 0;
    std::uint32_t folderNamesLength = 0;
    std::uint32_t fileNamesLength = 0;
    for (const c_folder& folder : folders) {
        folderNamesLength += static_cast<std::uint32_t>(folder.name.size() + 1);
        for (const c_file& file : folder.files) {
            ++fileCount;
            fileNamesLength += static_cast<std::uint32_t>(file.name.size() + 1);
        }
    }
    if (lastNameUnterminated && fileNamesLength > 0) {
        --fileNamesLength;
    }
    if (!writeFileNames) {
        fileNamesLength = 0;
    }

    const std::size_t folderRecordsStart = 36;
    std::size_t position = folderRecordsStart + 16 * folders.size();
    for (const c_folder& folder : folders) {
        layout.folderBlocks.push_back(position);
        position += 1 + folder.name.size() + 1 + 16 * folder.files.size();
    }
    layout.nameBlock = position;
    layout.nameBlockLength = fileNamesLength;
    position += fileNamesLength;

    std::string out;
    out.append("BSA", 4);
    AppendU32(out, version);
    AppendU32(out, static_cast<std::uint32_t>(folderRecordsStart));
    AppendU32(out, flags);
    AppendU32(out, overrides.folderCount ? overrides.folderCountValue : static_cast<std::uint32_t>(folders.size()));
    AppendU32(out, overrides.fileCount ? overrides.fileCountValue : fileCount);
    AppendU32(out, folderNamesLength);
    AppendU32(out, overrides.totalFileNameLength ? overrides.totalFileNameLengthValue : fileNamesLength);
    AppendU32(out, 0);

    for (std::size_t index = 0; index < folders.size(); ++index) {
        layout.folderRecords.push_back(out.size());
        AppendU64(out, NameHash(folders[index].name));
        AppendU32(out, static_cast<std::uint32_t>(folders[index].files.size()));
        AppendU32(out, static_cast<std::uint32_t>(layout.folderBlocks[index] + fileNamesLength));
    }
    for (const c_folder& folder : folders) {
        out.push_back(static_cast<char>(folder.name.size() + 1));
        out.append(folder.name);
        out.push_back('\0');
        for (const c_file& file : folder.files) {
            layout.fileRecords.push_back(out.size());
            layout.fileData.push_back(position);
            AppendU64(out, NameHash(file.name));
            AppendU32(out, static_cast<std::uint32_t>(file.stored.size()) | file.sizeWordFlags);
            AppendU32(out, static_cast<std::uint32_t>(position));
            position += file.stored.size();
        }
    }
    if (writeFileNames) {
        for (const c_folder& folder : folders) {
            for (const c_file& file : folder.files) {
                out.append(file.name);
                out.push_back('\0');
            }
        }
        if (lastNameUnterminated && fileNamesLength > 0) {
            out.pop_back();
        }
    }
    for (const c_folder& folder : folders) {
        for (const c_file& file : folder.files) {
            out.append(file.stored);
        }
    }
    return out;
}

bool c_bsaWriter::WriteTo(const std::string& path)
{
    const std::string bytes = Build();
    std::ofstream file(PathFromUtf8(path), std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

void c_bsaWriter::PatchU32(std::string& bytes, std::size_t position, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8) {
        bytes.at(position++) = static_cast<char>((value >> shift) & 0xFF);
    }
}

void c_bsaWriter::PatchU8(std::string& bytes, std::size_t position, std::uint8_t value)
{
    bytes.at(position) = static_cast<char>(value);
}

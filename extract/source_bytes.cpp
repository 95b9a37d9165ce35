/*
 * Loads the contents of one found texture source into memory, or gives a readable reason why it
 * cannot. An empty file name means missing, an empty record means a loose file, and otherwise the
 * record is looked up in the archive and decoded. Both ways compare sizes with the limit as soon
 * as one is known and again on the bytes obtained. Failures found on the way come back as a reason
 * without bytes.
 */
#include "extract/source_bytes.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "bsa/archive_directories.h"
#include "bsa/bsa_copy.h"
#include "bsa/bsa_file.h"

namespace fs = std::filesystem;

namespace {

// Chooses between the two wordings given at each message, so that a text and its translation stand
// side by side. It returns a std::string, which lets callers join the pieces with +.
class c_texts {
public:
    explicit c_texts(std::int16_t language) : german(language == 7) {}
    std::string operator()(const char* germanText, const char* englishText) const
    {
        return german ? germanText : englishText;
    }

private:
    bool german;
};

c_sourceBytes Refused(std::string reason)
{
    return {std::nullopt, std::move(reason)};
}

// A size of 5000 gives "too large: 5000 bytes" in English.
std::string TooLarge(const c_texts& text, std::uint64_t size)
{
    return text("zu groß: ", "too large: ") + std::to_string(size) + text(" Bytes", " bytes");
}

c_sourceBytes ReadLooseFile(const std::string& path, std::uint64_t sizeLimit, const c_texts& text)
{
    std::error_code error;
    // With the error code passed in, a missing or unreadable file is reported through it instead
    // of by an exception. The size means nothing until the error has been checked.
    const std::uintmax_t size = fs::file_size(path, error);
    if (error) {
        return Refused(text("nicht lesbar: ", "cannot be read: ") + error.message());
    }
    if (size > sizeLimit) {
        return Refused(TooLarge(text, size));
    }
    std::ifstream in(path, std::ios::binary);
    std::string bytes;
    if (in) {
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (!in.is_open() || in.bad()) {
        return Refused(text("nicht lesbar: ", "cannot be read: ") + std::strerror(errno));
    }
    // The file may have grown since its size was asked.
    if (bytes.size() > sizeLimit) {
        return Refused(TooLarge(text, bytes.size()));
    }
    // An empty file gives an empty string, not an absent one, so it stays distinct from a refusal.
    return {std::move(bytes), {}};
}

// The record whose full path, as stored, is `record`.
const CObBsaFileRecord* FindRecord(const CObBsaFile& archive, const std::string& record)
{
    // For "textures\armor\a.dds" the folder is "textures\armor" and the file "a.dds"; without a
    // backslash the folder name is empty. Both are compared exactly, letter case included, so the
    // record must be spelt as the archive stores it.
    const std::size_t separator = record.rfind('\\');
    const std::string folderName = separator == std::string::npos ? std::string() : record.substr(0, separator);
    const std::string fileName = separator == std::string::npos ? record : record.substr(separator + 1);
    for (int f = 0; f < archive.GetNumFolders(); ++f) {
        const CObBsaFolder* folder = archive.GetFolder(f);
        if (folder == nullptr || folderName != folder->GetName()) {
            continue;
        }
        for (int r = 0; r < folder->GetNumFiles(); ++r) {
            const CObBsaFileRecord* candidate = folder->GetFile(r);
            if (candidate != nullptr && fileName == candidate->GetName()) {
                return candidate;
            }
        }
    }
    return nullptr;
}

c_sourceBytes ReadArchiveRecord(const c_textureSource& source, c_archiveDirectories& directories,
                                std::uint64_t sizeLimit, const c_texts& text)
{
    const CObBsaFileRecord* record = FindRecord(directories.Open(source.file), source.record);
    if (record == nullptr) {
        return Refused(text("nicht im Archiv: ", "not in the archive: ") + source.record);
    }
    // The directory's size allows a refusal before any of the record is read.
    if (record->GetSize() > sizeLimit) {
        return Refused(TooLarge(text, record->GetSize()));
    }
    CObFile archiveFile;
    c_storedEntry entry;
    if (!record->ReadStored(entry, archiveFile)) {
        return Refused(text("Archiv nicht lesbar: ", "archive cannot be read: ") + source.file);
    }
    // The prefix of a compressed record tells its length before anything is inflated; a
    // stream that lies about it is still cut off by the inflater at the archive's largest
    // entry and refused below.
    if (entry.compressed && entry.declaredLength > sizeLimit) {
        return Refused(TooLarge(text, entry.declaredLength));
    }
    std::string contents;
    std::string problem;
    if (!DecodeEntry(std::move(entry), contents, &problem)) {
        return Refused(text("nicht entpackbar: ", "cannot be inflated: ") + problem);
    }
    // The actual length decides last. With a limit of 1000, a stream that declares 800 bytes but
    // inflates to 1200 passes the earlier check and is refused here.
    if (contents.size() > sizeLimit) {
        return Refused(TooLarge(text, contents.size()));
    }
    return {std::move(contents), {}};
}

}  // namespace

c_sourceBytes ReadSourceBytes(const c_textureSource& source, c_archiveDirectories& directories, std::uint64_t sizeLimit,
                              std::int16_t language)
{
    const c_texts text(language);
    // This comes before the test of the record: a source with neither name would otherwise be
    // taken for a loose file with an empty path.
    if (source.file.empty()) {
        return Refused(text("fehlt", "missing"));
    }
    if (source.record.empty()) {
        return ReadLooseFile(source.file, sizeLimit, text);
    }
    return ReadArchiveRecord(source, directories, sizeLimit, text);
}

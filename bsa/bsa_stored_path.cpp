#include "bsa/bsa_stored_path.h"

#include "support/text_1252.h"

namespace {

// Below 0x20, DEL, and the five bytes Windows-1252 leaves undefined (read as C1 controls).
bool IsControl(unsigned char c)
{
    return c < 0x20 || c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

}  // namespace

const char* StoredPathProblemText(StoredPathProblem problem, bool german)
{
    switch (problem) {
    case StoredPathProblem::None: return "";
    case StoredPathProblem::NotUtf8: return german ? "der Name ist kein UTF-8-Text" : "the name is not UTF-8 text";
    case StoredPathProblem::Not1252:
        return german ? "der Name hat ein Zeichen, das Windows-1252 nicht kennt"
                      : "the name has a character that Windows-1252 lacks";
    case StoredPathProblem::Control:
        return german ? "der Name hat ein Steuerzeichen" : "the name has a control character";
    case StoredPathProblem::Backslash:
        return german ? "der Name hat einen umgekehrten Schrägstrich, den das Archiv für einen Ordnertrenner nimmt"
                      : "the name has a backslash, which the archive takes for a folder separator";
    case StoredPathProblem::FolderTooLong:
        return german ? "der Ordnerpfad ist länger als die 254 Bytes, die ein Archiv fasst"
                      : "the folder path is longer than the 254 bytes an archive holds";
    case StoredPathProblem::FileNameTooLong:
        return german ? "der Dateiname ist länger als die 255 Bytes, die ein Archiv fasst"
                      : "the file name is longer than the 255 bytes an archive holds";
    }
    return "";
}

StoredPathProblem StoredPathOf(std::string_view relative, c_storedPath& stored)
{
    std::string text;
    if (!Windows1252FromUtf8(relative, text)) {
        return IsWellFormedUtf8(relative) ? StoredPathProblem::Not1252 : StoredPathProblem::NotUtf8;
    }
    for (char& c : text) {
        if (IsControl(static_cast<unsigned char>(c))) {
            return StoredPathProblem::Control;
        }
        if (c == '\\') {
            return StoredPathProblem::Backslash;
        }
        if (c == '/') {
            c = '\\';
        }
    }
    text = FoldCase1252(text);
    const std::size_t separator = text.rfind('\\');
    stored.folder = separator == std::string::npos ? std::string() : text.substr(0, separator);
    stored.name = separator == std::string::npos ? text : text.substr(separator + 1);
    if (stored.folder.size() > c_storedPath::kMaxFolderLength) {
        return StoredPathProblem::FolderTooLong;
    }
    if (stored.name.size() > c_storedPath::kMaxFileNameLength) {
        return StoredPathProblem::FileNameTooLong;
    }
    return StoredPathProblem::None;
}

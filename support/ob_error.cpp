/*
 * Holds the error record and the functions that put its codes into words. A record stores its
 * type, code, subcode, level and formatted message; the explaining text is looked up when asked
 * for, with the type choosing the source: the user error table, the runtime library, the zlib list
 * or a Windows text. Codes without an entry still give a text that names the number. The user
 * table is shared by the whole program and can grow while it runs.
 */
#include "support/ob_error.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kMaxUserErrors = 100;

struct c_userErrorText {
    std::int32_t code;
    std::string text;
};

std::vector<c_userErrorText>& UserErrorTable()
{
    // Built on first use, so that code running during static initialization can already add or
    // look up texts.
    static std::vector<c_userErrorText> table = [] {
        std::vector<c_userErrorText> entries{
            {1, "Invalid NULL input received!"},
            {2, "Invalid input received!"},
            {3, "File not open!"},
            {4, "General numeric overflow!"},
            {5, "End of File reached!"},
            {6, "Maximum fixed array size reached!"},
            {1001, "A required subrecord was not found in the record!"},
            {1002, "The given effect was not found in the enchantment!"},
        };
        // Room for the full table at once: with the limit kept by AddUserErrorText, adding entries
        // does not move those already there.
        entries.reserve(kMaxUserErrors);
        return entries;
    }();
    return table;
}

// The runtime library's own text for an errno value, or null when it has none.
const char* SystemMessage(std::int32_t code)
{
#if defined(__GLIBC__)
    // Gives null for an unknown number, which is what the caller tests for.
    return strerrordesc_np(code);
#elif defined(_WIN32)
    // The Windows runtime answers every code past its table with this one text.
    const char* text = std::strerror(code);
    // Turned into null so that the caller can write a text with the number in it.
    return std::strcmp(text, "Unknown error") == 0 ? nullptr : text;
#else
    return std::strerror(code);
#endif
}

}  // namespace

void AddUserErrorText(std::int32_t code, const char* text)
{
    std::vector<c_userErrorText>& table = UserErrorTable();
    // The 8 built-in entries count too, which leaves room for 92 more.
    if (table.size() >= kMaxUserErrors) {
        return;
    }
    // Codes are not checked for duplicates. The lookup goes from the front, so a second text for
    // code 1 would be stored but not found. A null text is stored as an empty one.
    table.push_back({code, text == nullptr ? std::string() : std::string(text)});
}

CObString GetUserErrorText(std::int32_t code)
{
    for (const c_userErrorText& entry : UserErrorTable()) {
        if (entry.code == code) {
            return CObString(entry.text.c_str());
        }
    }
    CObString text;
    text.Format("No user error matching code %d was found!", code);
    return text;
}

CObString GetSystemErrorText(std::int32_t code)
{
    const char* message = SystemMessage(code);
    if (message != nullptr) {
        return CObString(message);
    }
    CObString text;
    text.Format("Unknown system error code %d!", code);
    return text;
}

CObString GetZlibErrorText(std::int32_t code, std::int32_t subcode)
{
    switch (code) {
    case 0: return "No zLib error!";
    case 1: return "zLib end of stream!";
    case 2: return "zLib dictionary error!";
    // With this code zlib says that a file operation failed; the reason is the errno value kept in
    // the subcode.
    case -1: return GetSystemErrorText(subcode);
    case -2: return "zLib stream error!";
    case -3: return "zLib data error!";
    case -4: return "zLib memory error!";
    case -5: return "zLib buffer error!";
    case -6: return "zLib version error!";
    default: break;
    }
    CObString text;
    text.Format("Unknown zLib error code %d!", code);
    return text;
}

CObString GetWindowsErrorText(std::int32_t code)
{
    // Only Windows has texts for its error codes; elsewhere the fallback stands.
    CObString text;
    text.Format("Error message string for Windows error %d!", code);
    return text;
}

// Puts the record back into the state of a newly constructed one, so that it can be set again.
void CObError::Destroy()
{
    type = OBERR_TYPE_NONE;
    code = 0;
    subcode = 0;
    level = OBERR_LEVEL_NONE;
    message.Empty();
}

void CObError::Set(std::int32_t newType, std::int32_t newCode, std::int32_t newSubcode, std::int32_t newLevel,
                   const char* format, std::va_list args)
{
    type = newType;
    code = newCode;
    subcode = newSubcode;
    level = newLevel;
    // This uses up args; the caller that started the list still has to end it.
    message.FormatV(format, args);
}

CObString CObError::GetTypeText() const
{
    // Each format takes exactly one number, so a single call below serves them all: type 4 gives
    // "zLib Error (4)".
    const char* format = nullptr;
    switch (type) {
    case OBERR_TYPE_NONE: format = "No Error Type Defined (%d)"; break;
    case OBERR_TYPE_USER: format = "User Defined Error (%d)"; break;
    case OBERR_TYPE_SYSTEM: format = "System Error (%d)"; break;
    case OBERR_TYPE_GENERAL: format = "General Error (%d)"; break;
    case OBERR_TYPE_ZLIB: format = "zLib Error (%d)"; break;
    case OBERR_TYPE_WINDOWS: format = "Windows Error (%d)"; break;
    default: format = "Undefined Error (%d)"; break;
    }
    CObString text;
    text.Format(format, type);
    return text;
}

CObString CObError::GetLevelText() const
{
    const char* format = nullptr;
    switch (level) {
    case OBERR_LEVEL_NONE: format = "No Level (%d)"; break;
    case OBERR_LEVEL_NOTE: format = "Note (%d)"; break;
    case OBERR_LEVEL_WARNING: format = "Warning (%d)"; break;
    case OBERR_LEVEL_ERROR: format = "Error (%d)"; break;
    case OBERR_LEVEL_CRITICAL: format = "Critical (%d)"; break;
    // Levels between the named ones are not rounded to a neighbour: 3 gives "Unknown (3)".
    default: format = "Unknown (%d)"; break;
    }
    CObString text;
    text.Format(format, level);
    return text;
}

CObString CObError::GetDescription() const
{
    switch (type) {
    case OBERR_TYPE_USER: return GetUserErrorText(code);
    case OBERR_TYPE_SYSTEM: return GetSystemErrorText(code);
    // Empty on purpose of the type: the message says it all, and LastErrorText then adds no
    // brackets.
    case OBERR_TYPE_GENERAL: return CObString();
    case OBERR_TYPE_ZLIB: return GetZlibErrorText(code, subcode);
    case OBERR_TYPE_WINDOWS: return GetWindowsErrorText(code);
    // A record that was never set ends here as well, giving "Unknown error type 0. Error code 0
    // (0)."
    default: break;
    }
    CObString text;
    text.Format("Unknown error type %d. Error code %d (%d).", type, code, subcode);
    return text;
}

#include "support/replacing_file.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "support/ob_error_handler.h"

namespace {

// The temporary file gets the permissions a plain fopen for writing would give.
void ApplyDefaultPermissions(int descriptor)
{
    static const mode_t mask = [] {
        const mode_t current = ::umask(0);
        ::umask(current);
        return current;
    }();
    ::fchmod(descriptor, static_cast<mode_t>(0666 & ~mask));
}

}  // namespace

c_replacingFile::~c_replacingFile()
{
    Discard();
}

void c_replacingFile::Discard()
{
    file.Close();
    if (!temporaryPath.empty()) {
        ::unlink(temporaryPath.c_str());
        temporaryPath.clear();
    }
}

bool c_replacingFile::Create(const char* destination)
{
    Discard();
    if (destination == nullptr) {
        return AddUserError(1, "Input filename cannot be NULL!");
    }
    destinationPath = destination;
    const std::size_t slash = destinationPath.find_last_of('/');
    std::string pattern = slash == std::string::npos ? std::string() : destinationPath.substr(0, slash + 1);
    pattern += ".quillmere-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int descriptor = ::mkstemp(name.data());
    if (descriptor < 0) {
        return AddSystemError("Failed to open the file '%s' in mode '%s'!", destination, "wb");
    }
    temporaryPath = name.data();
    ApplyDefaultPermissions(descriptor);
    std::FILE* stream = ::fdopen(descriptor, "wb");
    if (stream == nullptr) {
        const int error = errno;
        ::close(descriptor);
        Discard();
        errno = error;
        return AddSystemError("Failed to open the file '%s' in mode '%s'!", destination, "wb");
    }
    return file.Attach(stream, temporaryPath.c_str());
}

bool c_replacingFile::Commit()
{
    if (!file.Flush()) {
        Discard();
        return false;
    }
    file.Close();
    if (std::rename(temporaryPath.c_str(), destinationPath.c_str()) != 0) {
        const int error = errno;
        Discard();
        errno = error;
        return AddSystemError("Failed to replace the file '%s'!", destinationPath.c_str());
    }
    temporaryPath.clear();
    return true;
}

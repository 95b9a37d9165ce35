#include "extract/extract_job.h"

#include "support/path_separator.h"

std::string JoinPath(const std::string& folder, const std::string& name)
{
    return WithSeparator(folder) + name;
}

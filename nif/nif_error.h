#pragma once

#include <stdexcept>
#include <string>

namespace nif {

// A NIF that cannot be read. what() is "<file>: <reason>"; Reason() is the reason alone.
class c_nifError : public std::runtime_error {
public:
    c_nifError(const std::string& file, const std::string& reason)
        : std::runtime_error(file.empty() ? reason : file + ": " + reason), m_reason(reason)
    {
    }
    const std::string& Reason() const { return m_reason; }

private:
    std::string m_reason;
};

// Raised while parsing, before the file name is known to the code that fails.
class c_parseFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace nif

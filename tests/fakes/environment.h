#pragma once

#include <cstdlib>
#include <optional>
#include <string>

// Sets (or with nullopt, removes) an environment variable for the scope.
class c_environmentScope {
public:
    c_environmentScope(const char* variable, const std::optional<std::string>& value) : name(variable)
    {
        if (const char* old = std::getenv(variable)) {
            previous = old;
        }
        Set(value);
    }
    c_environmentScope(const c_environmentScope&) = delete;
    c_environmentScope& operator=(const c_environmentScope&) = delete;
    ~c_environmentScope() { Set(previous); }

private:
    void Set(const std::optional<std::string>& value)
    {
        if (value) {
            ::setenv(name.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }

    std::string name;
    std::optional<std::string> previous;
};

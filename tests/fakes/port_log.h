#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The calls the presentation made on the fake ports of one window, in order, as
// "region.Call argument", so that a test can tell what came before what.
class c_portLog {
public:
    void Add(std::string call) { calls.push_back(std::move(call)); }

    // The position of the first call that begins with the text after position from; -1 for none.
    int Find(const std::string& start, int from = 0) const
    {
        for (std::size_t at = static_cast<std::size_t>(from); at < calls.size(); ++at) {
            if (calls[at].starts_with(start)) {
                return static_cast<int>(at);
            }
        }
        return -1;
    }

    int Count(const std::string& start) const
    {
        int count = 0;
        for (const std::string& call : calls) {
            count += call.starts_with(start) ? 1 : 0;
        }
        return count;
    }

    int Size() const { return static_cast<int>(calls.size()); }

    std::vector<std::string> calls;
};

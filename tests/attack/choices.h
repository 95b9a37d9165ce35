#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

// Where the hostile game folders get their decisions from: the fuzz target reads them
// from its input, the tests from a seeded generator. Every decision is one number below a
// count of at most 256, so that one input byte can hold it. Decisions are taken one per
// statement: the order of two in one expression may differ between compilers, and with it
// the folder that a seed or an input stands for.
class c_choices {
public:
    virtual ~c_choices() = default;
    // A number below count (count > 0).
    virtual std::size_t Below(std::size_t count) = 0;

    template <typename T>
    const T& OneOf(const std::vector<T>& items)
    {
        return items[Below(items.size())];
    }
};

// Decisions from a seeded generator, each kept as the input byte that would make the same
// decision, so that a generated folder can be handed to the fuzz target as a seed.
class c_seededChoices : public c_choices {
public:
    explicit c_seededChoices(std::uint64_t seed) : generator(seed) {}

    std::size_t Below(std::size_t count) override
    {
        const std::size_t picked = static_cast<std::size_t>(generator() % count);
        bytes.push_back(static_cast<char>(picked));
        return picked;
    }
    const std::string& Bytes() const { return bytes; }

private:
    std::mt19937_64 generator;
    std::string bytes;
};

// Decisions read from bytes, one byte each; zero once the bytes are used up.
class c_byteChoices : public c_choices {
public:
    c_byteChoices(const std::uint8_t* data, std::size_t size) : next(data), end(data + size) {}

    std::size_t Below(std::size_t count) override { return next == end ? 0 : *next++ % count; }

private:
    const std::uint8_t* next;
    const std::uint8_t* end;
};

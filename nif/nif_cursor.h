#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "nif/nif_error.h"

namespace nif {

// Little-endian reads from a byte range; every read checks the bytes are there.
class c_cursor {
public:
    c_cursor(const std::uint8_t* begin, const std::uint8_t* end) : m_pos(begin), m_end(end) {}

    std::size_t Remaining() const { return static_cast<std::size_t>(m_end - m_pos); }
    const std::uint8_t* Position() const { return m_pos; }
    void SetEnd(const std::uint8_t* end) { m_end = end; }
    const std::uint8_t* End() const { return m_end; }

    void Need(std::uint64_t bytes) const
    {
        if (bytes > Remaining()) {
            throw c_parseFailure("truncated");
        }
    }
    // Skips count elements of size bytes each, refusing products that do not fit.
    void SkipElements(std::uint64_t count, std::uint64_t size)
    {
        if (size != 0 && count > Remaining() / size) {
            throw c_parseFailure("truncated");
        }
        m_pos += count * size;
    }
    void Skip(std::uint64_t bytes)
    {
        Need(bytes);
        m_pos += bytes;
    }
    std::uint8_t U8()
    {
        Need(1);
        return *m_pos++;
    }
    std::uint16_t U16()
    {
        Need(2);
        const std::uint16_t value = static_cast<std::uint16_t>(m_pos[0] | (m_pos[1] << 8));
        m_pos += 2;
        return value;
    }
    std::uint32_t U32()
    {
        Need(4);
        const std::uint32_t value = static_cast<std::uint32_t>(m_pos[0]) | (static_cast<std::uint32_t>(m_pos[1]) << 8) |
                                    (static_cast<std::uint32_t>(m_pos[2]) << 16) | (static_cast<std::uint32_t>(m_pos[3]) << 24);
        m_pos += 4;
        return value;
    }
    std::string Bytes(std::uint64_t count)
    {
        Need(count);
        std::string text(reinterpret_cast<const char*>(m_pos), static_cast<std::size_t>(count));
        m_pos += count;
        return text;
    }
    // A string with a 32-bit length in front.
    std::string SizedString() { return Bytes(U32()); }
    void SkipSizedString() { Skip(U32()); }

private:
    const std::uint8_t* m_pos;
    const std::uint8_t* m_end;
};

}  // namespace nif

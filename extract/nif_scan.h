#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "nif/nif_objects.h"

// Turns one NIF into the ordered sequence of the base texture names of its triangle geometry.
// One instance serves the whole program (NifScanner()); it is not re-entrant.
class c_nifScan {
public:
    // Reads the NIF, rebuilds the geometry list and behaves as Next. False also when the NIF
    // cannot be read; LastError() then says why.
    bool Start(const std::string& path);
    // The same for a NIF already in memory; `name` only labels errors.
    bool StartFromMemory(std::span<const std::uint8_t> bytes, const std::string& name);
    // Advances to the next geometry with an external base texture; true when one was found.
    bool Next();
    // The current texture name exactly as stored; empty when there is none.
    std::string Current() const { return current; }
    // Why the last Start could not read its NIF; empty when it could.
    const std::string& LastError() const { return lastError; }

private:
    nif::NiAVObjectRef root;
    std::vector<nif::NiTriBasedGeomRef> geometry;
    std::uint32_t count = 0;
    std::uint32_t cursor = 0;
    std::string current;
    std::string lastError;

    template <class Read>
    bool StartWith(Read read);
    void Walk();
};

c_nifScan& NifScanner();

#include "extract/nif_scan.h"

#include <unordered_set>

#include "nif/nif_read.h"

bool c_nifScan::Start(const std::string& path)
{
    return StartWith([&path] { return nif::ReadNifTree(path); });
}

bool c_nifScan::StartFromMemory(std::span<const std::uint8_t> bytes, const std::string& name)
{
    return StartWith([&] { return nif::ReadNifTreeFromMemory(bytes, name); });
}

template <class Read>
bool c_nifScan::StartWith(Read read)
{
    geometry.clear();
    root = nullptr;
    count = 0;
    cursor = 0;
    current.clear();
    lastError.clear();
    try {
        root = nif::DynamicCast<nif::NiAVObject>(read());
    } catch (const nif::c_nifError& error) {
        lastError = error.Reason();
        return false;
    }
    Walk();
    count = static_cast<std::uint32_t>(geometry.size());
    return Next();
}

// Depth-first, pre-order. Shapes are collected and not descended into; only nodes are. Each
// object is visited once, so a graph whose links form a cycle ends.
void c_nifScan::Walk()
{
    std::unordered_set<const nif::NiObject*> visited;
    std::vector<nif::NiAVObjectRef> pending;
    if (root) {
        pending.push_back(root);
    }
    while (!pending.empty()) {
        const nif::NiAVObjectRef object = std::move(pending.back());
        pending.pop_back();
        if (!object || !visited.insert(object.get()).second) {
            continue;
        }
        if (auto shape = nif::DynamicCast<nif::NiTriBasedGeom>(object)) {
            geometry.push_back(std::move(shape));
        } else if (const auto node = nif::DynamicCast<nif::NiNode>(object)) {
            const std::vector<nif::NiAVObjectRef> children = node->GetChildren();
            pending.insert(pending.end(), children.rbegin(), children.rend());
        }
    }
}

bool c_nifScan::Next()
{
    current.clear();
    for (std::uint32_t i = cursor; i < count; ++i) {
        const auto texturing =
            nif::DynamicCast<nif::NiTexturingProperty>(geometry[i]->GetPropertyByType(nif::NiTexturingProperty::TYPE));
        if (!texturing || texturing->GetTextureCount() == 0) {
            continue;
        }
        const nif::NiSourceTextureRef source = texturing->GetTexture(nif::BASE_MAP).source;
        if (!source || !source->IsTextureExternal()) {
            continue;
        }
        current = source->GetTextureFileName();
        cursor = i + 1;
        return true;
    }
    return false;
}

c_nifScan& NifScanner()
{
    static c_nifScan scanner;
    return scanner;
}

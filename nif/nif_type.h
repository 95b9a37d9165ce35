#pragma once

#include <string_view>

namespace nif {

// Run-time class of a NIF object: its block type name and the class it derives from.
// Descriptors of the classes the reader keeps are constants; every other block type known to
// the reader gets one from the layout registry, linked to its base the same way.
class c_nifType {
public:
    constexpr c_nifType(const char* name, const c_nifType* base) : m_name(name), m_base(base) {}
    c_nifType(const c_nifType&) = delete;
    c_nifType& operator=(const c_nifType&) = delete;

    std::string_view GetTypeName() const { return m_name; }
    const c_nifType* GetBaseType() const { return m_base; }

    // True when this type is `other` or derives from it.
    bool IsDerivedType(const c_nifType& other) const
    {
        for (const c_nifType* type = this; type != nullptr; type = type->m_base) {
            if (type == &other) {
                return true;
            }
        }
        return false;
    }
    bool IsSameType(const c_nifType& other) const { return this == &other; }

private:
    const char* m_name;
    const c_nifType* m_base;
};

}  // namespace nif

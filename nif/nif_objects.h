#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "nif/nif_type.h"

namespace nif {

// References share the lifetime of the whole graph read from one file: any reference keeps
// every object of that file alive, so links between objects (even cyclic ones) never leak.
template <class T>
using Ref = std::shared_ptr<T>;

class c_nifGraph;

class NiObject {
public:
    static const c_nifType TYPE;

    explicit NiObject(const c_nifType& type) : m_type(&type) {}
    virtual ~NiObject() = default;
    NiObject(const NiObject&) = delete;
    NiObject& operator=(const NiObject&) = delete;

    const c_nifType& GetType() const { return *m_type; }
    bool IsDerivedType(const c_nifType& type) const { return m_type->IsDerivedType(type); }
    bool IsSameType(const c_nifType& type) const { return m_type->IsSameType(type); }

    // Index of the block this object was read from.
    std::uint32_t GetBlockIndex() const { return m_blockIndex; }

private:
    friend class c_nifGraph;
    const c_nifType* m_type;
    std::uint32_t m_blockIndex = 0;
    const c_nifGraph* m_graph = nullptr;

protected:
    // A counted reference to another object of the same graph (null stays null).
    template <class T>
    Ref<T> Share(T* object) const;
};

class NiProperty : public NiObject {
public:
    static const c_nifType TYPE;
    using NiObject::NiObject;
};

class NiAVObject : public NiObject {
public:
    static const c_nifType TYPE;
    using NiObject::NiObject;

    // The first property whose type is exactly `type`, or null.
    Ref<NiProperty> GetPropertyByType(const c_nifType& type) const;
    std::vector<Ref<NiProperty>> GetProperties() const;

private:
    friend class c_nifGraph;
    std::vector<NiProperty*> m_properties;
};

class NiNode : public NiAVObject {
public:
    static const c_nifType TYPE;
    using NiAVObject::NiAVObject;

    // A copy of the child list in stored order; entries may be null.
    std::vector<Ref<NiAVObject>> GetChildren() const;

private:
    friend class c_nifGraph;
    std::vector<NiAVObject*> m_children;
};

class NiTriBasedGeom : public NiAVObject {
public:
    static const c_nifType TYPE;
    using NiAVObject::NiAVObject;
};

class NiTriShape : public NiTriBasedGeom {
public:
    static const c_nifType TYPE;
    using NiTriBasedGeom::NiTriBasedGeom;
};

class NiTriStrips : public NiTriBasedGeom {
public:
    static const c_nifType TYPE;
    using NiTriBasedGeom::NiTriBasedGeom;
};

class NiSourceTexture : public NiObject {
public:
    static const c_nifType TYPE;
    using NiObject::NiObject;

    bool IsTextureExternal() const { return m_useExternal != 0; }
    // The file name exactly as stored (bytes, no conversion); empty when none is stored.
    const std::string& GetTextureFileName() const { return m_fileName; }

private:
    friend class c_nifGraph;
    std::uint8_t m_useExternal = 0;
    std::string m_fileName;
};

enum TexType : int { BASE_MAP = 0, DARK_MAP, DETAIL_MAP, GLOSS_MAP, GLOW_MAP, BUMP_MAP, DECAL_0_MAP };

struct TexDesc {
    Ref<NiSourceTexture> source;
};

class NiTexturingProperty : public NiProperty {
public:
    static const c_nifType TYPE;
    using NiProperty::NiProperty;

    // The count field as stored in the property.
    std::uint32_t GetTextureCount() const { return m_textureCount; }
    // Only the base slot is kept; its source is null when the property has no base texture.
    // Every other slot reads as empty.
    TexDesc GetTexture(int slot) const;

private:
    friend class c_nifGraph;
    std::uint32_t m_textureCount = 0;
    NiSourceTexture* m_baseSource = nullptr;
};

using NiObjectRef = Ref<NiObject>;
using NiAVObjectRef = Ref<NiAVObject>;
using NiNodeRef = Ref<NiNode>;
using NiTriBasedGeomRef = Ref<NiTriBasedGeom>;
using NiPropertyRef = Ref<NiProperty>;
using NiTexturingPropertyRef = Ref<NiTexturingProperty>;
using NiSourceTextureRef = Ref<NiSourceTexture>;

// Null unless `object` is of class T or derived from it.
template <class T, class U>
Ref<T> DynamicCast(const Ref<U>& object)
{
    if (object && object->IsDerivedType(T::TYPE)) {
        return std::static_pointer_cast<T>(object);
    }
    return nullptr;
}

// Owns every object read from one file; objects hand out references that share its lifetime.
class c_nifGraph : public std::enable_shared_from_this<c_nifGraph> {
public:
    NiObject* Add(std::unique_ptr<NiObject> object, std::uint32_t blockIndex);
    // A descriptor for a block type the reader does not know (derived from NiObject only).
    const c_nifType& AddUnknownType(std::string name);
    template <class T>
    Ref<T> Share(T* object) const
    {
        if (object == nullptr) {
            return nullptr;
        }
        return Ref<T>(shared_from_this(), object);
    }

    static void SetProperties(NiAVObject& object, std::vector<NiProperty*> properties) { object.m_properties = std::move(properties); }
    static void SetChildren(NiNode& node, std::vector<NiAVObject*> children) { node.m_children = std::move(children); }
    static const std::vector<NiAVObject*>& Children(const NiNode& node) { return node.m_children; }
    static void SetTexturing(NiTexturingProperty& property, std::uint32_t count, NiSourceTexture* base)
    {
        property.m_textureCount = count;
        property.m_baseSource = base;
    }
    static void SetSource(NiSourceTexture& texture, std::uint8_t useExternal, std::string fileName)
    {
        texture.m_useExternal = useExternal;
        texture.m_fileName = std::move(fileName);
    }

private:
    std::vector<std::unique_ptr<NiObject>> m_objects;
    std::vector<std::unique_ptr<std::string>> m_unknownNames;
    std::vector<std::unique_ptr<c_nifType>> m_unknownTypes;
};

template <class T>
Ref<T> NiObject::Share(T* object) const
{
    return m_graph->Share(object);
}

}  // namespace nif

#include "nif/nif_objects.h"

namespace nif {

// The classes the reader keeps objects of; constant-initialised, so usable at any time.
const c_nifType NiObject::TYPE("NiObject", nullptr);
namespace {
constinit const c_nifType kNiObjectNET("NiObjectNET", &NiObject::TYPE);
constinit const c_nifType kNiGeometry("NiGeometry", &NiAVObject::TYPE);
constinit const c_nifType kNiTexture("NiTexture", &kNiObjectNET);
}  // namespace
const c_nifType NiAVObject::TYPE("NiAVObject", &kNiObjectNET);
const c_nifType NiProperty::TYPE("NiProperty", &kNiObjectNET);
const c_nifType NiNode::TYPE("NiNode", &NiAVObject::TYPE);
const c_nifType NiTriBasedGeom::TYPE("NiTriBasedGeom", &kNiGeometry);
const c_nifType NiTriShape::TYPE("NiTriShape", &NiTriBasedGeom::TYPE);
const c_nifType NiTriStrips::TYPE("NiTriStrips", &NiTriBasedGeom::TYPE);
const c_nifType NiTexturingProperty::TYPE("NiTexturingProperty", &NiProperty::TYPE);
const c_nifType NiSourceTexture::TYPE("NiSourceTexture", &kNiTexture);

const c_nifType& ObjectNetType()
{
    return kNiObjectNET;
}
const c_nifType& GeometryType()
{
    return kNiGeometry;
}
const c_nifType& TextureType()
{
    return kNiTexture;
}

Ref<NiProperty> NiAVObject::GetPropertyByType(const c_nifType& type) const
{
    for (NiProperty* property : m_properties) {
        if (property != nullptr && property->IsSameType(type)) {
            return Share(property);
        }
    }
    return nullptr;
}

std::vector<Ref<NiProperty>> NiAVObject::GetProperties() const
{
    std::vector<Ref<NiProperty>> properties;
    properties.reserve(m_properties.size());
    for (NiProperty* property : m_properties) {
        properties.push_back(Share(property));
    }
    return properties;
}

std::vector<Ref<NiAVObject>> NiNode::GetChildren() const
{
    std::vector<Ref<NiAVObject>> children;
    children.reserve(m_children.size());
    for (NiAVObject* child : m_children) {
        children.push_back(Share(child));
    }
    return children;
}

TexDesc NiTexturingProperty::GetTexture(int slot) const
{
    if (slot != BASE_MAP) {
        return {};
    }
    return TexDesc{Share(m_baseSource)};
}

NiObject* c_nifGraph::Add(std::unique_ptr<NiObject> object, std::uint32_t blockIndex)
{
    object->m_blockIndex = blockIndex;
    object->m_graph = this;
    m_objects.push_back(std::move(object));
    return m_objects.back().get();
}

const c_nifType& c_nifGraph::AddUnknownType(std::string name)
{
    m_unknownNames.push_back(std::make_unique<std::string>(std::move(name)));
    m_unknownTypes.push_back(std::make_unique<c_nifType>(m_unknownNames.back()->c_str(), &NiObject::TYPE));
    return *m_unknownTypes.back();
}

}  // namespace nif

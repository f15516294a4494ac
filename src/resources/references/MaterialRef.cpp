/*
 * Completes a material with textures that are loaded by name. ReferencedNames lists what Load will
 * need, so that it can be fetched beforehand, and Load then puts each texture into the material.
 */
#include "resources/references/MaterialRef.h"

#include <utility>

#include "engine/render/Material.h"
#include "foundation/FWDebugUtil.h"
#include "resources/PkgBundleMgr.h"

namespace kw {

void MaterialRef::TextureData::Describe(Fields<TextureData>& fields) {
    fields.Field("mKey", &TextureData::mKey);
    fields.Field("mValue", &TextureData::mValue);
}

KW_DEFINE_TYPE(MaterialRef) {
    type.Field("m_Material", &MaterialRef::m_Material);
    type.Field("m_Textures", &MaterialRef::m_Textures);
}

std::shared_ptr<Material> MaterialRef::Load(const std::string& name) const {
    if (!m_Material) {
        FWDebugUtil::LogError("bad MaterialRef.mMaterial : {0} ", name);
        return nullptr;
    }
    for (const auto& [property, textureName] : m_Textures) {
        if (std::shared_ptr<Texture> texture = PkgBundleMgr::Load<Texture>(textureName)) {
            // Changes the record's own material, not a copy, so all who load this record share the
            // result.
            m_Material->SetTexture(property, std::move(texture));
        } else {
            FWDebugUtil::LogError("MaterialRef texture {0} is bad : {1}", property, name);
        }
    }
    return m_Material;
}

std::vector<std::string> MaterialRef::ReferencedNames(const std::string& name) const {
    std::vector<std::string> names;
    // For "a.asset" this is "a.mat", which is listed only when the record holds no material. A
    // name without ".asset" stays the same and is left out, or the record would list itself.
    const std::string materialName = ReplaceAll(name, ".asset", ".mat");
    if (!m_Material && materialName != name) names.push_back(materialName);
    for (const TextureData& texture : m_Textures) names.push_back(texture.mValue);
    return names;
}

}  // namespace kw

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"

namespace kw {

class Material;

// A material stored without its textures: loading its name gives the material, with the textures loaded into it.
class MaterialRef : public Asset {
    KW_TYPE(MaterialRef, Asset);

public:
    // A missing texture is logged and left out. Null when the record has no material. `name` is the record's own.
    std::shared_ptr<Material> Load(const std::string& name) const;

    // The assets that an asynchronous load fetches first.
    std::vector<std::string> ReferencedNames(const std::string& name) const;

private:
    struct TextureData {
        std::string mKey;    // the material's property
        std::string mValue;  // the texture's asset name

        static void Describe(Fields<TextureData>& fields);
    };

    std::shared_ptr<Material> m_Material;
    std::vector<TextureData> m_Textures;
};

}  // namespace kw

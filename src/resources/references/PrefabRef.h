#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace kw {

class Asset;

// On the root of a template that is stored without its heavy assets: which object needs which. The loader fetches and
// binds them before it hands the template out, and this component is gone by then.
class PrefabRef : public Component {
    KW_TYPE(PrefabRef, Component);

public:
    // `LineParticle` and `Texture` are loaded but bound to nothing.
    enum class ObjType : std::uint8_t {
        Material = 0,
        Animation = 1,
        MeshFilter = 2,
        Animator = 3,
        SkinnedMesh = 4,
        ParticleMesh = 5,
        LineParticle = 6,
        AnimationAdd = 8,
        Texture = 10,
        ParticleShapeMesh = 11,
    };

    static constexpr std::string_view MatrlRefPath = "Assets/Artists/Scene/_Material/";
    static constexpr std::string_view FbxRefPath = "Assets/Artists/Scene/_Mesh/";

    // Null unless the asset is a template that carries one.
    static PrefabRef* Of(const Asset& asset);

    std::vector<std::string> ReferencedNames() const;

    // Loads and binds every reference, then removes this component. A bad one is logged and skipped.
    void PreLoad();

private:
    struct ObjData {
        Ref<SceneObject> m_Obj;  // holds the component that takes the asset
        std::string m_FileUrl;
        ObjType m_Type = ObjType::Material;

        static void Describe(Fields<ObjData>& fields);

        // Materials and meshes are named from their folders.
        const std::string& FullName() const;
    };

    // False when the asset is of the wrong type or the object lacks the component.
    static bool LoadData(const ObjData& data, const std::shared_ptr<Asset>& asset);

    std::vector<ObjData> m_ObjData;
};

}  // namespace kw

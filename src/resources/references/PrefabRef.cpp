/*
 * Puts separately stored assets back into the objects of a template. Each entry has an object, a
 * file and a kind, and the kind decides both the folder that the file is named from and the
 * component that takes the asset. ReferencedNames gives the names for fetching ahead, and PreLoad
 * loads by the same names, binds the assets and removes the component. PreLoad also empties the
 * entries, so the names have to be asked for before it.
 */
#include "resources/references/PrefabRef.h"

#include <functional>
#include <utility>

#include "engine/animation/Animator.h"
#include "engine/animation/ClipSet.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Template.h"
#include "foundation/FWDebugUtil.h"
#include "resources/PkgBundleMgr.h"

namespace kw {
namespace {

// `slot` is a member or a setter of the holder, or a function of the holder and the value.
template <class Holder, class Value, class Slot>
bool Bind(const Ref<SceneObject>& object, const std::shared_ptr<Asset>& asset, Slot slot) {
    Holder* holder = object ? object->GetComponent<Holder>() : nullptr;
    // Null when the asset is of another type. The holder is then left untouched and the caller
    // gets false.
    const std::shared_ptr<Value> value = std::dynamic_pointer_cast<Value>(asset);
    if (!holder || !value) return false;
    // A data member needs a plain assignment, since invoke takes no value for one. Setters and
    // functions of holder and value both fit the invoke below.
    if constexpr (std::is_member_object_pointer_v<Slot>) {
        holder->*slot = value;
    } else {
        std::invoke(slot, *holder, value);
    }
    return true;
}

// Sets the default besides adding the clip, whereas AnimationAdd does only the latter.
void SetDefaultClip(ClipSet& set, const std::shared_ptr<AnimationClip>& clip) {
    set.defaultClip = clip;
    set.AddClip(clip);
}

}  // namespace

void PrefabRef::ObjData::Describe(Fields<ObjData>& fields) {
    fields.Field("m_Obj", &ObjData::m_Obj);
    fields.Field("m_FileUrl", &ObjData::m_FileUrl);
    fields.Field("m_Type", &ObjData::m_Type);
}

const std::string& PrefabRef::ObjData::FullName() const {
    switch (m_Type) {
        case ObjType::Material: return PkgBundleMgr::CacheConcat(MatrlRefPath, m_FileUrl);
        case ObjType::MeshFilter:
        case ObjType::SkinnedMesh:
        case ObjType::ParticleMesh:
        case ObjType::ParticleShapeMesh: return PkgBundleMgr::CacheConcat(FbxRefPath, m_FileUrl);
        // The result is a reference, so this is the entry's own string and lives no longer than
        // the entry.
        default: return m_FileUrl;
    }
}

KW_DEFINE_TYPE(PrefabRef) {
    type.Field("m_ObjData", &PrefabRef::m_ObjData);
}

PrefabRef* PrefabRef::Of(const Asset& asset) {
    const auto* tree = dynamic_cast<const Template*>(&asset);
    return tree ? tree->Root().GetComponent<PrefabRef>() : nullptr;
}

std::vector<std::string> PrefabRef::ReferencedNames() const {
    std::vector<std::string> names;
    for (const ObjData& data : m_ObjData) names.push_back(data.FullName());
    return names;
}

void PrefabRef::PreLoad() {
    // The entries are moved out of the member, and the loop keeps them alive until it ends.
    for (const ObjData& data : std::exchange(m_ObjData, {})) {
        const std::shared_ptr<Asset> asset = PkgBundleMgr::Load(data.FullName());
        if (!asset || !LoadData(data, asset)) {
            FWDebugUtil::LogError("PrefabRef {0}: bad asset {1}", Owner().Name(), data.FullName());
        }
    }
    // Happens even when some references were bad, so a failed one is not tried again by this
    // component.
    DestroyNow();
}

bool PrefabRef::LoadData(const ObjData& data, const std::shared_ptr<Asset>& asset) {
    const Ref<SceneObject>& object = data.m_Obj;
    // Called through Bind, which has checked the object and the mesh by then. An unreadable mesh
    // is logged here and not set, yet Bind still gives true, so PreLoad does not log it a second
    // time.
    const auto setParticleMesh = [&](ParticleMeshes& meshes, const std::shared_ptr<Mesh>& mesh) {
        if (mesh->isReadable) {
            meshes.particleMesh = mesh;
        } else {
            FWDebugUtil::LogError("mesh depends by {0} is not readable : {1}", object->Name(), data.FullName());
        }
    };
    switch (data.m_Type) {
        case ObjType::Material: return Bind<Renderer, Material>(object, asset, &Renderer::SetSharedMaterial);
        case ObjType::Animation: return Bind<ClipSet, AnimationClip>(object, asset, SetDefaultClip);
        case ObjType::AnimationAdd: return Bind<ClipSet, AnimationClip>(object, asset, &ClipSet::AddClip);
        case ObjType::Animator: return Bind<Animator, AnimatorController>(object, asset, &Animator::SetController);
        case ObjType::MeshFilter: return Bind<MeshFilter, Mesh>(object, asset, &MeshFilter::sharedMesh);
        case ObjType::SkinnedMesh: return Bind<SkinnedMesh, Mesh>(object, asset, &SkinnedMesh::sharedMesh);
        case ObjType::ParticleMesh: return Bind<ParticleMeshes, Mesh>(object, asset, setParticleMesh);
        case ObjType::ParticleShapeMesh: return Bind<ParticleMeshes, Mesh>(object, asset, &ParticleMeshes::shapeMesh);
        // Nothing to bind counts as success, so PreLoad logs an error for these only when the load
        // itself fails.
        case ObjType::LineParticle:
        case ObjType::Texture: break;
    }
    return true;
}

}  // namespace kw

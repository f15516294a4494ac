/*
 * Turns what a load produced into the asset that an index entry stands for. Commit is the way in:
 * it prefers an asset that is still alive, settles the load type if that is open, completes or
 * unwraps the object accordingly and records the result. The entry keeps a weak handle, plus a
 * strong one while it is cached, and GetValidAsset decides whether the handle still counts.
 */
#include "resources/loading/Welm3AssetInfo.h"

#include <utility>

#include "engine/core/AssetStore.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Template.h"
#include "foundation/FWDebugUtil.h"
#include "resources/RawAsset.h"
#include "resources/references/MaterialRef.h"
#include "resources/references/MeshRef.h"
#include "resources/references/PrefabRef.h"

namespace kw {
namespace {

// Lowers the flag on a throw too. Guards on one flag must not nest, as the inner one would lower
// it early.
class RaisedFlag {
public:
    explicit RaisedFlag(bool& flag) : mFlag(flag) { mFlag = true; }
    ~RaisedFlag() { mFlag = false; }

private:
    bool& mFlag;
};

// A template yields the mesh of its root's filter, and a bare mesh yields itself; anything else
// gives null, which fails the commit.
std::shared_ptr<Mesh> MeshOfModel(const std::shared_ptr<Asset>& model) {
    const auto* tree = dynamic_cast<const Template*>(model.get());
    const MeshFilter* filter = tree ? tree->Root().GetComponent<MeshFilter>() : nullptr;
    return filter ? filter->sharedMesh : std::dynamic_pointer_cast<Mesh>(model);
}

}  // namespace

std::shared_ptr<Asset> Welm3AssetInfo::GetValidAsset() const {
    std::shared_ptr<Asset> asset = mHandle.lock();
    return asset && !asset->IsExpired() && !mFailed ? asset : nullptr;
}

void Welm3AssetInfo::SetCacheState(bool cached) {
    mCached = cached;
    mCachedAsset = cached ? GetValidAsset() : nullptr;
}

std::shared_ptr<Asset> Welm3AssetInfo::Commit(std::shared_ptr<Asset> loaded) {
    if (std::shared_ptr<Asset> earlier = GetValidAsset()) return earlier;

    // Chosen now, because `loaded` is moved from on the next line.
    const char* failure = loaded ? "Asset error : Commit Verify null {0}" : "Asset Error : Commit null {0}";
    std::shared_ptr<Asset> asset = loaded ? VerifyLoadObject(std::move(loaded)) : nullptr;
    if (!asset) {
        mFailed = true;
        FWDebugUtil::LogError(failure, name);
        return nullptr;
    }

    if (!asset->GetType().IsA(RawAsset::StaticType())) AssetStore::Keep(asset);
    mHandle = asset;
    // Applied again now that the handle is set: caching asked for before the load had found
    // nothing to hold.
    SetCacheState(mCached);
    return asset;
}

void Welm3AssetInfo::VerifyLoadType(const Asset& loaded) {
    if (mLoadType != LoadType::None) return;

    const Type& type = loaded.GetType();
    // Both are needed; a template outside that path becomes Common.
    if (type.IsA(Template::StaticType()) && StartsWithIgnoreCase(name, PrefabRef::FbxRefPath)) {
        mLoadType = LoadType::Fbx;
    } else if (type.IsA(MaterialRef::StaticType())) {
        mLoadType = LoadType::MaterialRef;
    } else if (type.IsA(MeshRef::StaticType())) {
        mLoadType = LoadType::FbxRef;
    } else {
        mLoadType = LoadType::Common;
    }
}

std::shared_ptr<Asset> Welm3AssetInfo::VerifyLoadObject(std::shared_ptr<Asset> loaded) {
    const RaisedFlag completing(mCompleting);
    VerifyLoadType(*loaded);
    switch (mLoadType) {
        case LoadType::Fbx: {
            const std::shared_ptr<Mesh> mesh = MeshOfModel(loaded);
            if (mesh) mesh->SetName(name);
            return mesh;
        }
        case LoadType::FbxRef:
            // An object that is not the record its type announces falls through and is returned
            // unchanged.
            if (const auto* record = dynamic_cast<const MeshRef*>(loaded.get())) return record->mMesh;
            break;
        case LoadType::MaterialRef:
            if (const auto* record = dynamic_cast<const MaterialRef*>(loaded.get())) return record->Load(name);
            break;
        case LoadType::PrefabRef:
            if (PrefabRef* references = PrefabRef::Of(*loaded)) references->PreLoad();
            break;
        default: break;
    }
    return loaded;
}

void Welm3AssetInfo::validate() {
    if (GetValidAsset()) return;
    mHandle.reset();
    mCachedAsset.reset();
}

}  // namespace kw

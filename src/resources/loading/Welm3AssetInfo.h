#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Text.h"

namespace kw {

class Asset;

enum class SourceType : std::uint8_t { Resources, AssetBundle, Package };

// How a file is stored in a package.
enum class Welm3FileType : std::uint8_t { Raw, AssetBundle, Texture2D };

// How a loaded asset is completed before use. `None` is decided at the first load.
enum class LoadType : std::uint8_t { None, Common, Fbx, FbxRef, MaterialRef, PrefabRef };

// One entry of the asset index: where an asset lives and what is loaded of it. The asset is held weakly, so that the
// unload pass can take it, unless the entry is cached. An entry whose load once found nothing has failed for good.
class Welm3AssetInfo {
public:
    std::string name;
    SourceType mSourceType = SourceType::Resources;
    std::uint8_t mSourceData = 0;  // the number of the bundle or package
    std::int32_t mFileData = 0;    // the position among the bundle's names, or the package's file index
    Welm3FileType mFileType = Welm3FileType::Raw;
    LoadType mLoadType = LoadType::None;

    bool failed() const { return mFailed; }

    // Null when nothing is loaded, and once the asset has been unloaded, destroyed or disposed.
    std::shared_ptr<Asset> GetValidAsset() const;

    // True while `Commit` loads what the asset refers to; a load of the entry from in there is a cycle.
    bool IsCompleting() const { return mCompleting; }

    void SetCacheState(bool cached);

    // Completes and records the outcome of a load, and returns the entry's asset: that of an earlier load if it still
    // lives. Completing may load other assets.
    std::shared_ptr<Asset> Commit(std::shared_ptr<Asset> loaded);

    void VerifyLoadType(const Asset& loaded);

    // Lets go of what remains of an asset that is gone.
    void validate();

private:
    std::shared_ptr<Asset> VerifyLoadObject(std::shared_ptr<Asset> loaded);

    std::weak_ptr<Asset> mHandle;
    std::shared_ptr<Asset> mCachedAsset;
    bool mCached = false;
    bool mFailed = false;
    bool mCompleting = false;
};

// Entries keep their addresses as the map grows.
using AssetInfoMap = TextMapIgnoreCase<Welm3AssetInfo>;

}  // namespace kw

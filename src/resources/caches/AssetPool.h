#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Text.h"

namespace kw {

class Request;

// One name in an AssetPool. Its users may keep it and poll it; it loads again when it is asked to.
class AssetCacheEntry : public std::enable_shared_from_this<AssetCacheEntry> {
public:
    enum class CacheState { None, Fail, Done, Async };

    AssetCacheEntry(std::string uri, const Type& type) : fileUri(std::move(uri)), mAssetType(type) {}

    const std::string fileUri;

    CacheState State() const { return mIsState; }
    bool IsDone() const { return mIsState == CacheState::Done; }
    bool IsFail() const { return mIsState == CacheState::Fail; }
    bool IsAsync() const { return mIsState == CacheState::Async; }

    // Null unless an asset is held and is a T.
    template <class T>
    std::shared_ptr<T> As() const {
        return std::dynamic_pointer_cast<T>(mAsset);
    }

    // Both count as a use, and give false for an entry that has failed.
    bool Load();
    bool LoadAsync();

    // Lets go of a held asset.
    void Clear();

private:
    friend class AssetPool;
    friend class AssetPoolManager;

    bool CommitAsset(std::shared_ptr<Asset> asset);

    // Takes the asset that it, or else the loader, already has.
    bool Reuse();

    const Type& mAssetType;
    std::shared_ptr<Asset> mAsset;
    std::int32_t mTick = 0;
    CacheState mIsState = CacheState::None;
};

// Keeps the assets of one type by name, and lets go of those that nobody has asked for in two minutes.
class AssetPool {
public:
    using Cache = AssetCacheEntry;

    explicit AssetPool(const Type& assetType) : mAssetType(assetType) {}
    virtual ~AssetPool() = default;

    // Null for a name that has failed, which it keeps doing until `Mgr_Reset`.
    std::shared_ptr<Cache> Load(std::string_view uri);
    std::shared_ptr<Cache> LoadAsync(std::string_view uri);

    // Lets go of every held asset; the entries stay.
    virtual void Clear();

    // Forgets every entry.
    virtual void Mgr_Reset();

    // One short step of the idle sweep. Gives the position to go on from, or nothing at the end.
    std::optional<std::size_t> Mgr_CheckIdle(std::size_t index);

protected:
    Cache* FindCache(std::string_view uri) const;

private:
    std::shared_ptr<Cache> CacheOf(std::string_view uri);

    const Type& mAssetType;
    TextMap<std::shared_ptr<Cache>> mCacheDic;
    std::vector<std::shared_ptr<Cache>> mCacheList;  // what the sweep walks
};

}  // namespace kw

/*
 * Shares loaded assets among callers through one entry per name and lets go of those that stay
 * idle. An entry first tries to reuse an asset that is still alive, then asks `PkgBundleMgr`;
 * `CommitAsset` records the outcome of either. Asynchronous loads that do not finish at once are
 * handed to `AssetPoolManager`, which must exist by then.
 */
#include "resources/caches/AssetPool.h"

#include <utility>

#include "engine/core/Time.h"
#include "foundation/FWDebugUtil.h"
#include "resources/PkgBundleMgr.h"
#include "resources/caches/AssetPoolManager.h"

namespace kw {
namespace {

constexpr int kAssetLifeMs = 120'000;
constexpr std::size_t kEntriesPerSweepStep = 21;

}  // namespace

bool AssetCacheEntry::Load() {
    // A failure is final for the entry: `Clear` resets finished entries only.
    if (IsFail()) return false;
    if (Reuse() || CommitAsset(PkgBundleMgr::Load(fileUri, mAssetType))) return true;
    FWDebugUtil::LogError("[AssetPool] failed load asset {0}", fileUri);
    return false;
}

bool AssetCacheEntry::LoadAsync() {
    if (IsFail()) return false;
    if (IsAsync() || Reuse()) return true;

    RequestPtr request = PkgBundleMgr::LoadAsync(fileUri);
    // `asset` gives null for a `RawAsset`, so such a result is recorded as a failure.
    if (request->IsDone()) return CommitAsset(request->asset());
    // The list shares ownership of the entry, which must therefore be held by a `shared_ptr`.
    AssetPoolManager::mInstance->mRequestsList.push_back({shared_from_this(), std::move(request)});
    mIsState = CacheState::Async;
    return true;
}

void AssetCacheEntry::Clear() {
    if (!IsDone()) return;
    mAsset.reset();
    mIsState = CacheState::None;
}

bool AssetCacheEntry::CommitAsset(std::shared_ptr<Asset> asset) {
    mAsset = std::move(asset);
    mIsState = mAsset ? CacheState::Done : CacheState::Fail;
    // Reuse comes through here as well, so each successful request restarts the idle time.
    mTick = Time::TickCount();
    return IsDone();
}

bool AssetCacheEntry::Reuse() {
    std::shared_ptr<Asset> loaded = mAsset && !mAsset->IsExpired() ? mAsset : PkgBundleMgr::GetAsset(fileUri);
    return loaded && CommitAsset(std::move(loaded));
}

std::shared_ptr<AssetPool::Cache> AssetPool::Load(std::string_view uri) {
    std::shared_ptr<Cache> cache = CacheOf(uri);
    return cache->Load() ? cache : nullptr;
}

std::shared_ptr<AssetPool::Cache> AssetPool::LoadAsync(std::string_view uri) {
    std::shared_ptr<Cache> cache = CacheOf(uri);
    return cache->LoadAsync() ? cache : nullptr;
}

AssetPool::Cache* AssetPool::FindCache(std::string_view uri) const {
    const auto found = mCacheDic.find(uri);
    return found == mCacheDic.end() ? nullptr : found->second.get();
}

// The list gives the sweep an order to walk in, and the map finds the same entry by name.
std::shared_ptr<AssetPool::Cache> AssetPool::CacheOf(std::string_view uri) {
    if (Cache* known = FindCache(uri)) return known->shared_from_this();
    mCacheList.push_back(std::make_shared<Cache>(std::string(uri), mAssetType));
    mCacheDic.emplace(uri, mCacheList.back());
    return mCacheList.back();
}

// The entries stay in the pool and can load again.
void AssetPool::Clear() {
    for (const auto& cache : mCacheList) cache->Clear();
}

void AssetPool::Mgr_Reset() {
    mCacheDic.clear();
    mCacheList.clear();
}

// Looks at up to 21 entries and returns where to go on, or nullopt past the end. With 30 entries,
// none of them idle or failed, a call with 0 returns 21 and a call with 21 returns nullopt.
std::optional<std::size_t> AssetPool::Mgr_CheckIdle(std::size_t index) {
    for (const std::size_t end = index + kEntriesPerSweepStep; index < end; ++index) {
        if (index >= mCacheList.size()) return std::nullopt;
        Cache& cache = *mCacheList[index];
        if (cache.IsDone() && Time::TicksSince(cache.mTick) > kAssetLifeMs) {
            cache.Clear();
            return index + 1;
        }
        if (cache.IsFail()) {
            mCacheList.erase(mCacheList.begin() + static_cast<std::ptrdiff_t>(index));
            return index;
        }
    }
    return index;
}

}  // namespace kw

/*
 * Plays sprite clips in the order they were asked for, although they load asynchronously. Play
 * starts a clip at once if it is loaded and the animator has nothing queued; otherwise it adds the
 * play to the animator's own queue and lists the animator here. Tick then empties those queues
 * from the front as loads finish.
 */
#include "resources/caches/AssetPool_SpriteAnim.h"

#include <algorithm>

#include "engine/animation/AnimationClip.h"
#include "foundation/FWDebugUtil.h"
#include "resources/PkgBundleMgr.h"
#include "resources/caches/SpriteAnim.h"

namespace kw {
namespace {

std::optional<std::string> GetUri(std::string_view clipname) {
    std::string path = FWStringBuilder::FormatString("SpritesList/{0}", clipname);
    if (PkgBundleMgr::Exists(path)) return path;
    FWDebugUtil::LogError("没有找到动画, {0}目录=>{1}", clipname, path);
    return std::nullopt;
}

}  // namespace

AssetPool_SpriteAnim::AssetPool_SpriteAnim() : AssetPool(AnimationClip::StaticType()) {}

std::shared_ptr<AssetPool::Cache> AssetPool_SpriteAnim::Get(const SpriteAnim& animator, std::string_view clipname) {
    auto& clips = mCachesDic[animator.mSpriteAnimIdForPool];
    if (const auto known = clips.find(clipname); known != clips.end()) {
        // The idle sweep may have dropped the clip.
        if (known->second) known->second->LoadAsync();
        return known->second;
    }
    const std::optional<std::string> uri = GetUri(clipname);
    // Stored even when null, so Play gives false for that name until Mgr_Reset empties the map.
    return clips.emplace(clipname, uri ? LoadAsync(*uri) : nullptr).first->second;
}

bool AssetPool_SpriteAnim::Play(SpriteAnim& animator, std::string_view clipname, float speed) {
    const std::shared_ptr<Cache> cache = Get(animator, clipname);
    if (!cache) return false;
    // A loaded clip still has to queue behind earlier plays, or it would overtake them.
    if (cache->IsDone() && !animator.HaveAnimationRequest()) {
        const std::shared_ptr<AnimationClip> clip = cache->As<AnimationClip>();
        animator.Play(clip, speed);
        return clip != nullptr;
    }
    animator.mRequestsList.push_back({cache, speed});
    if (std::ranges::count(mSpritesList, Ref(animator)) == 0) mSpritesList.emplace_back(animator);
    return true;
}

void AssetPool_SpriteAnim::Tick() {
    // A clip's first frame can send an event that asks for another play.
    for (std::size_t i = 0; i < mSpritesList.size(); ++i) {
        // Copied, since a play added during this loop can make the vector reallocate.
        const Ref<SpriteAnim> animator = mSpritesList[i];
        // A failed entry is no longer Async, so it leaves the queue too, and SpriteAnim::Play
        // ignores a null clip. Several finished plays can start in one tick; the last one stays.
        while (animator && animator->HaveAnimationRequest() && !animator->mRequestsList.front().cache->IsAsync()) {
            const SpriteAnim::QueuedPlay play = animator->mRequestsList.front();
            // Removed before it plays, because the clip's event may change the queue.
            animator->mRequestsList.erase(animator->mRequestsList.begin());
            animator->Play(play.cache->As<AnimationClip>(), play.speed);
        }
    }
    std::erase_if(mSpritesList,
                  [](const Ref<SpriteAnim>& animator) { return !animator || !animator->HaveAnimationRequest(); });
}

void AssetPool_SpriteAnim::Mgr_Reset() {
    for (const Ref<SpriteAnim>& animator : std::exchange(mSpritesList, {})) {
        if (animator) animator->mRequestsList.clear();
    }
    mCachesDic.clear();
    AssetPool::Mgr_Reset();
}

}  // namespace kw

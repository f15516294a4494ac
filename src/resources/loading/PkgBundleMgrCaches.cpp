/*
 * Keeps values per asset until they have gone unused for 5000 frames, and joined texts for the
 * whole run. The list of values is ordered by last use and the map holds iterators into it, so the
 * two must change together.
 */
#include "resources/PkgBundleMgr.h"

#include <list>
#include <unordered_map>

#include "engine/core/Time.h"

namespace kw {
namespace {

constexpr int kValueLifeFrames = 5000;

// The least recently used comes first.
std::list<ObjectValueCache> gValues;
std::unordered_map<const Asset*, std::list<ObjectValueCache>::iterator> gValuesByAsset;

template <class Value>
Value& EntryOf(TextMap<Value>& map, std::string_view key) {
    const auto found = map.find(key);
    return found != map.end() ? found->second : map[std::string(key)];
}

}  // namespace

ObjectValueCache& PkgBundleMgr::GetValueCache(const std::shared_ptr<Asset>& asset) {
    const auto known = gValuesByAsset.find(asset.get());
    if (known != gValuesByAsset.end()) {
        // `splice` moves the node without invalidating the stored iterator. Either branch leaves
        // the entry last, which keeps the frames in rising order and lets `UpdateValueCache` stop
        // at the first young one.
        gValues.splice(gValues.end(), gValues, known->second);
    } else {
        gValuesByAsset.emplace(asset.get(), gValues.insert(gValues.end(), {asset, asset->Name()}));
    }
    gValues.back().frame = Time::Frame();
    return gValues.back();
}

void PkgBundleMgr::ClearCacheValue() {
    gValuesByAsset.clear();
    gValues.clear();
}

void PkgBundleMgr::UpdateValueCache() {
    while (!gValues.empty() && Time::Frame() - gValues.front().frame >= kValueLifeFrames) {
        // Erased from the map first, as the key is read from the list entry.
        gValuesByAsset.erase(gValues.front().asset.get());
        gValues.pop_front();
    }
}

const std::string& PkgBundleMgr::CacheConcat(std::string_view prefix, std::string_view file) {
    static TextMap<TextMap<std::string>> joinedTexts;
    // Prefix and file are looked up one after the other, so a pair that was joined before is not
    // joined again.
    std::string& joined = EntryOf(EntryOf(joinedTexts, prefix), file);
    if (joined.empty()) joined.append(prefix).append(file);
    return joined;
}

}  // namespace kw

/*
 * Holds one shared pointer per kept asset, filed under its instance id. An asset counts as unused
 * when that pointer is its only owner.
 */
#include "engine/core/AssetStore.h"

#include <map>
#include <utility>

namespace kw {
namespace {

std::map<int, std::shared_ptr<Asset>> gKeptById;

}  // namespace

void AssetStore::Keep(std::shared_ptr<Asset> asset) {
    if (!asset || asset->IsExpired()) return;
    const int id = asset->InstanceId();
    gKeptById.emplace(id, std::move(asset));
}

void AssetStore::Destroy(Asset& asset) {
    // Expired first, because the erase may free the asset.
    asset.Expire();
    gKeptById.erase(asset.InstanceId());
}

std::size_t AssetStore::UnloadUnused() {
    const std::size_t before = Count();
    // Freeing one asset can release another: if A alone holds B, the first pass may free only A,
    // and the next frees B.
    while (std::erase_if(gKeptById, [](const auto& kept) { return kept.second.use_count() == 1; }) > 0) {
    }
    return before - Count();
}

std::size_t AssetStore::Count() {
    return gKeptById.size();
}

void AssetStore::Clear() {
    gKeptById.clear();
}

}  // namespace kw

/*
 * Keeps a list of items without duplicates, compared by address, that may change while it is being
 * visited.
 */
#include "board/ItemRegistry.h"

#include <algorithm>

#include "board/blocks/AbstractBlock.h"

namespace kw {

void ItemRegistry::Add(AbstractBlock& item) {
    if (!Contains(item)) mItems.emplace_back(item);
}

void ItemRegistry::Remove(AbstractBlock& item) {
    std::erase(mItems, &item);
}

void ItemRegistry::ForEach(const std::function<void(AbstractBlock&)>& visit) const {
    // Visits a copy, because a visit may add or remove items. One removed meanwhile is skipped,
    // and one added waits for the next call.
    for (const Ref<AbstractBlock>& item : std::vector(mItems)) {
        if (item && Contains(*item)) visit(*item);
    }
}

bool ItemRegistry::Contains(const AbstractBlock& item) const {
    return std::find(mItems.begin(), mItems.end(), &item) != mItems.end();
}

}  // namespace kw

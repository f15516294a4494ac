#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"

namespace kw {

class AbstractBlock;

// Items in the order in which they registered, each once.
class ItemRegistry {
public:
    void Add(AbstractBlock& item);
    void Remove(AbstractBlock& item);

    // Visits the items that are registered now, less those that leave or are destroyed before their turn.
    void ForEach(const std::function<void(AbstractBlock&)>& visit) const;

private:
    bool Contains(const AbstractBlock& item) const;

    std::vector<Ref<AbstractBlock>> mItems;
};

}  // namespace kw

/*
 * Declares an obstacle that leaves the counting of hits to LayeredItem and supplies its own
 * sounds, pictures and goal.
 */
#pragma once

#include "items/obstacles/LayeredItem.h"

namespace kw {

// The vase, which cracks twice before it breaks.
class VaseToyItem : public LayeredItem {
    KW_TYPE(VaseToyItem, LayeredItem);

public:
    // The layers go from 3 to 2 to 1, and the next hit removes the vase.
    VaseToyItem() : LayeredItem(3) {}

    BlockType AsBlockType() const override { return BlockType::Vase; }
    CollectGoal AsGoal() const override { return CollectGoal::Vase; }
    void PlayExplodeAudio() override;
    void PlayOnExplodeStartedAnimation() override;

protected:
    void ShowLayer() override;
    void TransformToLayer() override;
};

}  // namespace kw

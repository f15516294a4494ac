#pragma once

#include "items/powerups/SpecialItem.h"

namespace kw {

class BombItemController;

// The bomb: it swells, bursts and hits the 3 by 3 square around it. Fields: BombAnimator, Particle (shown as it starts
// to swing).
class BombItem : public SpecialItem {
    KW_TYPE(BombItem, SpecialItem);

public:
    static constexpr int kScore = 350;

    BlockType AsBlockType() const override { return BlockType::Bomb; }
    int GetScore() const override { return kScore; }
    bool CanBeCapturedByJelly() const override { return true; }

    void StartAnimation() override;
    void ArrangeSortingOrders(Sorting sorting) override;

protected:
    Routine CoExplodeCells() override;
    // The end of a blast: the bomb vanishes, hits all within `radius` cells at once and is recycled.
    Routine CoBurst(int radius, HitScoring scoring);

private:
    Ref<BombItemController> BombAnimator;
    Ref<SceneObject> Particle;
};

}  // namespace kw

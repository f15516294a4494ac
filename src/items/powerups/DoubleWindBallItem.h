#pragma once

#include "items/powerups/Combo.h"
#include "items/powerups/WindBallItem.h"

namespace kw {

// Two wind balls merged: it rises over the board and clears all of it, ring by ring. The power-ups that it reaches
// vanish unfired. Fields: ParentAnimator, LightningContainer, ExplodeContainer.
class DoubleWindBallItem : public Combo<SpecialItem, BlockType::DoubleWindBall, WindBallItem::kScore> {
    KW_TYPE(DoubleWindBallItem, SpecialItem);

public:
    void StartAnimation() override;
    // Always in front of the board.
    void ArrangeSortingOrders(Sorting) override;
    void AfterPoolInit() override;

protected:
    Routine CoExplodeCells() override;

private:
    Sequence Rise();
    void HitInRing(BlockSpace& cell);

    Ref<WindmillController> ParentAnimator;
    Ref<SceneObject> LightningContainer;
    Ref<SceneObject> ExplodeContainer;
};

}  // namespace kw

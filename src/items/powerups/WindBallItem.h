#pragma once

#include <vector>

#include "items/powerups/SpecialItem.h"

namespace kw {

class ParticleSystem;
class WindmillController;
class WindRayParticlePlayer;

// The wind ball: it sends a ray to every item of its colour and then hits them all at once. Fields: ParentAnimator,
// VanishParticle (optional).
class WindBallItem : public SpecialItem {
    KW_TYPE(WindBallItem, SpecialItem);

public:
    static constexpr int kScore = 500;

    // One of WindBall1 to WindBall6, which sets the disc and the colour that it clears. Any other type has neither.
    void SetData(BlockType value);

    BlockType AsBlockType() const override { return mWindBlockType; }
    int GetScore() const override { return kScore; }
    bool CanBeCapturedByJelly() const override { return true; }

    void StartAnimation() override;
    void ArrangeSortingOrders(Sorting sorting) override;
    void AfterPoolInit() override;

protected:
    Routine CoExplodeCells() override;
    void OnExplodeSelf() override;

    // A ray has landed, and the item that it was sent to is still in play.
    virtual void OnRayReached(BlockSpace&) {}
    // Comes when all rays have landed and gone.
    virtual Routine CoWindBallExplodeCells(std::vector<CellRef> targets);

private:
    std::vector<CellRef> ChooseTargets() const;
    Routine CoSendRays(std::vector<CellRef> targets);
    TaskCoroutine MoveRay(BlockSpace& cell, WindRayParticlePlayer& ray);
    Routine CoLandRay(CellRef cell, Ref<AbstractBlock> target, Ref<WindRayParticlePlayer> ray);

    Ref<WindmillController> ParentAnimator;
    Ref<ParticleSystem> VanishParticle;
    MatchColorType mEffectedByType = MatchColorType::None;
    BlockType mWindBlockType = BlockType::DoubleWindBall;
};

}  // namespace kw

#pragma once

#include <cstdint>

#include "foundation/TaskCoroutine.h"
#include "items/ObstacleItem.h"

namespace kw {

class ParticleSystem;
class TrailRenderer;

// The paper plane. A hit sends it through a loop and on to one random item, well away from its own cell, which it hits
// in turn. It keeps its cell, and gravity waits, until it has vanished; a hit in flight starts the flight over.
class PaperPlaneItem : public ObstacleItem {
    KW_TYPE(PaperPlaneItem, ObstacleItem);

public:
    static bool IsPaperPlaneBlock(const AbstractBlock* block);

    void SetData();

    BlockType AsBlockType() const override { return BlockType::PaperPlane; }
    int GetScore() const override { return 0; }
    bool CanBeTapped() const override { return true; }
    bool CanBeEffectedByWindBall() const override { return true; }
    bool TryExplode() override;
    void PlayOnExplodeStartedAnimation() override;
    void ArrangeToFrontDecor() override;
    void AfterPoolInit() override;
    void OnBeforeRemove() override;

protected:
    void OnCreate() override;

private:
    Routine CoExplodeCells(BusyHolds holds);
    Routine CoFly(Vec3 start, Vec3 destination);
    // Claims it for this move. Null when no item qualifies.
    BlockSpace* ChooseTarget();
    bool CanTarget(const BlockSpace& cell) const;
    // Returns the points earned.
    int HitTarget(BlockSpace& cell);
    bool ExplodeByPaperPlaneItem(BlockSpace& cell);
    void ShowTrails(bool show);

    Ref<ParticleSystem> mTrailParticle;
    Ref<TrailRenderer> mTrail;
    std::int64_t mIdForPaperPlaneItem = 0;
    TaskCoroutine mFlyingTask;
};

}  // namespace kw

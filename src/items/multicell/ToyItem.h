#pragma once

#include <span>

#include "items/multicell/MultiCellItem.h"

namespace kw {

// A toy falls like a cube but cannot be hit. It is rescued, and counted for its goal, when it comes to rest on the
// floor. Its template needs a BlockAnimationController, for the idle animation.
class ToyItem : public MultiCellItem {
    KW_TYPE(ToyItem, MultiCellItem);

public:
    CollectGoal AsGoal() const override { return ToyGoalExtension::AsToyGoal(AsBlockType()); }
    int GetScore() const override { return 500; }

    bool CanFall() const override { return true; }
    bool CanExplodeDueToExplodeInNeigbour(MatchColorType) override { return false; }
    bool CanBeExplodedBySpecialItem() const override { return false; }
    bool CanBeExplodedByBooster() const override { return false; }
    bool BoosterAnvilCanBeUsed() const override { return CanBeExplodedByBooster(); }
    bool BoosterHammerCanBeUsed() const override { return CanBeExplodedByBooster(); }
    bool BoosterRayGunCanBeUsed() const override { return false; }
    bool CanBeCollectedWithAnimation() const override { return true; }

    void OnFallDownEnded() override;
    void AfterPoolInit() override;
    void OnBeforeRemove() override;

protected:
    void Update() override;

    virtual bool CanBeRescuedFrom(const BlockSpace& cell) const = 0;
    // The seconds from the start of the rescue until it leaves the board. Asked once for each rescue.
    virtual float TakeRescueDelay() = 0;

    void ShowToy(int number);

private:
    struct SquashStep;

    bool AwaitsRescue() const;
    Sequence Squash(std::span<const SquashStep> steps);
    Routine CoPlayRescueAnimation(BusyHold statsAnimation);

    // The rescue has begun.
    bool mInExplodeState = false;
    TaskCoroutine mRescueTask;
    Tween mSquash;
};

}  // namespace kw

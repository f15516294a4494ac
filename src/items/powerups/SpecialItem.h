#pragma once

#include <cstdint>

#include "board/blocks/SpriteBaseItem.h"
#include "playscene/motion/MoveToSpecialItemAnimation.h"

namespace kw {

class SortingParticlePlayer;

// What a blast earns for a hit that an item refuses. An item that scores on each try always does while it is there.
struct HitScoring {
    enum class Vanished { Never, Always, AfterFirstPoints };

    // It also scores on the try that makes it leave its cell.
    bool lastTry = false;
    // Whether any other item scores that left its cell although it refused the hit.
    Vanished vanished = Vanished::Never;
};

// The base of the power-ups, the combos and the lawnmower: an item that answers a hit with a timed blast.
// The hit empties its cell, and the board is busy and that cell closed until the blast has ended.
class SpecialItem : public SpriteBaseItem {
    KW_TYPE(SpecialItem, SpriteBaseItem);

public:
    // The idle or appear animation, started right after creation.
    virtual void StartAnimation() {}
    void PlaySpecialItemCreationAnimation();
    void DisplayComboHintParticle(bool canGenerateCombo);

    // Flies into the cell of a combo, and is recycled there.
    Tween MoveToComboItem(BlockSpace& targetCell);

    // Fires the item without a tap, through any jail, once `blockerTween` is done. Taps are locked until the blast has
    // ended or this use of the item has. It has to outlast that use, so it runs as the board's work.
    Routine StartAutoExplode(Tween blockerTween = {});
    // Starts the above, and sees to it that the item is back in its pool when the task ends.
    TaskCoroutine AutoExplodeAndRecycle(float delay = 0);

    // For whoever keeps the item over frames, in which the pool may take it back and hand it out again.
    std::int64_t Use() const { return mIdForSpecialItem; }
    bool IsStillIn(std::int64_t use) const { return use == mIdForSpecialItem && !mIsReCycled; }

    bool IsSpecialItem() const override { return true; }
    bool TryExplode() override;
    void StartExplode() override;

    // The last cell that it stood in, also while it blasts.
    BlockSpace* CurrentBlockSpace() const override { return mLastBlockSpace; }
    void SetCurrentBlockSpace(BlockSpace* cell) override;

    // A combo hint lifts the sprite, so further parts are sorted from GetSorting() on.
    void ArrangeSortingOrders(Sorting sorting) override;
    void ArrangeToFrontDecor() override { ArrangeSortingOrders(DefinedSorting::SpecialCombo); }

    // Also shows ParentContainer.
    void AfterPoolInit() override;
    void OnBeforeRemove() override;

    // The scan of the whole board grows no group from it.
    bool mCanNotJoinToCombo = false;
    // A hit removes it without a blast.
    bool mSpecialItemCanOnlyExplodeSelf = false;

protected:
    // The whole blast, which ends by recycling the item. The routines that it yields cost no frame.
    virtual Routine CoExplodeCells() = 0;
    virtual bool ShouldBlockFalls() const { return true; }
    // False for a blast that is no part of a move's chain: ice does not wait for it, and may spread again at its end.
    virtual bool ShouldIceWait() const { return true; }
    // Comes just before an automatic firing.
    virtual void OnExplodeSelf() {}

    // The gravity pause, or an empty hold unless the item ShouldBlockFalls.
    BusyHold BlockFalls() const;
    // One hit, on the cell's jail if it has one. True when the item in the cell gave way.
    bool ExplodeBySpecialItem(BlockSpace& cell);
    // The same, noting the points for RaiseScore.
    void ExplodeAndScore(BlockSpace& cell, HitScoring scoring);
    // Counts what another item has hit as hit by this one.
    void TakeOverHits(const SpecialItem& helper);
    // By the item's own score and the points of its hits.
    void RaiseScore() const;

    Routine ScaleVisual(float scale, float seconds, Ease ease) const;
    void PlayComboCreationParticle(float seconds) const;

    CellRef mLastBlockSpace;
    // From the first accepted hit.
    bool mHasFired = false;

private:
    struct BlastHolds;

    Routine CoBlast(BlastHolds holds);
    Routine CoAutoExplode(std::int64_t use, Tween blockerTween);

    MoveToSpecialItemAnimation mCurrentMoveToSpecialItemAnimation;
    Ref<SortingParticlePlayer> CurrentComboHintParticle;
    // Tells this use of the item from all others in the level.
    std::int64_t mIdForSpecialItem = 0;
    int mScoreGained = 0;
    bool mExplodesCompleted = false;
    bool mIceSpreadToExploded = false;
};

}  // namespace kw

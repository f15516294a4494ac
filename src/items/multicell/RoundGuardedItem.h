#pragma once

#include <cstdint>
#include <vector>

#include "board/blocks/ItemInterfaces.h"
#include "items/multicell/MultiCellItem.h"

namespace kw {

// A fixed obstacle that decides which of the hits that reach it count: one in a frame, one ordinary hit in a round
// (a move or a booster), and each power-up only once in the obstacle's life.
class RoundGuardedItem : public MultiCellItem, public IExplodeAware {
    KW_TYPE(RoundGuardedItem, MultiCellItem);

public:
    bool CanExplodeDueToExplodeInNeigbour(MatchColorType color) final;

    void InformToBeExplodedBySpecialItem(std::int64_t idForSpecialItem, Direction comingFrom) final;
    bool TryExplode() final;

    void RoundPrepare(int movesLeft) override;
    void ExplosionOccured(int) override {}

    void AfterPoolInit() override;
    void OnBlockUiCreated(Level& level) override;
    void OnBeforeRemove() override;

protected:
    // Whether a cube of that colour, exploding beside it, hits it.
    virtual bool AcceptsNeighbour(MatchColorType) { return true; }
    // While false, a hit does not even use up the frame.
    virtual bool AcceptsHits() const { return !mIsExploded; }
    // A power-up that comes too late in the round is then not remembered, and may count in another.
    virtual bool HasStrictNotice() const { return true; }
    // The first hit of a frame, even one that is to be skipped. True when the board is to remove the item.
    virtual bool TakeHit() = 0;

    // Uses up the round's ordinary hit. False when that has gone, or when the pending hit is to be skipped.
    bool TryCountHit();

    // What is known of the hit that the board is about to deliver.
    bool mExplodedBySpecialItem = false;
    bool mShouldSkipExplode = false;
    // Destroyed, or inert for good.
    bool mIsExploded = false;

private:
    void ForgetNotice() { mExplodedBySpecialItem = mShouldSkipExplode = false; }

    // Of the last round's start.
    int mLatestTriggeredMovesLeft = -1;
    // The ordinary hits that this round still allows.
    int mBeHittedByOneMove = 1;
    // The power-ups and boosters that have hit it.
    std::vector<std::int64_t> mExplodedBySpecialItemDic;
};

}  // namespace kw

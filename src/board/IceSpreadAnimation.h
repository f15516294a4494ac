#pragma once

#include <optional>

#include "board/BusyHold.h"
#include "board/ItemRegistry.h"

namespace kw {

class Board;

// The rule of the spreading items: after a move that hit none of them, one of them takes one neighbouring cell. When
// power-ups blast in the move, that waits for the last blast of the chain.
class IceSpreadAnimation {
public:
    explicit IceSpreadAnimation(Board& board) : mBoard(board) {}

    // The item must be an IDyeingProperty.
    void Add(AbstractBlock& iceItem) { mItemsList.Add(iceItem); }
    void Remove(AbstractBlock& iceItem) { mItemsList.Remove(iceItem); }

    void Spread();
    void InformIceBlockExplode();

    BusyHold WaitSpecialItem();
    void SpecialItemEnded(BusyHold blast, bool iceToExploded);
    bool AreThereSpecialItemsInAction() const { return mSpecialItemsInAction.IsHeld(); }

    // A booster uses no move, so what it hit must not be taken for a hit of the next move.
    void ResetExplodeCounter() { mIceExplodedAtMovesLeft.reset(); }
    // For the rest of the level.
    void Disable() { mIsDisabled = true; }

private:
    void SpreadWithoutControl();

    Board& mBoard;
    ItemRegistry mItemsList;
    BusyCounter mSpecialItemsInAction;
    // The moves left in the last move that hit a spreading item, or that has had its spread after a blast.
    std::optional<int> mIceExplodedAtMovesLeft;
    bool mExplodedInSpecialItemChain = false;
    bool mIsDisabled = false;
};

}  // namespace kw

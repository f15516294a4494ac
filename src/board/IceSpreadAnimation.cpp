/*
 * Decides after a move whether ice takes a cell, and picks which. A plain move calls Spread once
 * its hits are done. Blasts instead raise a counter in WaitSpecialItem and hand the hold back to
 * SpecialItemEnded, and the last one to end makes the decision.
 */
#include "board/IceSpreadAnimation.h"

#include <vector>

#include "board/Board.h"
#include "board/blocks/AbstractBlock.h"
#include "board/blocks/ItemInterfaces.h"
#include "engine/core/Random.h"

namespace kw {

void IceSpreadAnimation::Spread() {
    if (mIsDisabled || AreThereSpecialItemsInAction()) return;
    // The moves left identify the move: a hit at 19 blocks the spread at 19, and the next move, at
    // 18, spreads again.
    if (mIceExplodedAtMovesLeft != mBoard.GetMovesLeft()) SpreadWithoutControl();
}

void IceSpreadAnimation::InformIceBlockExplode() {
    // During a chain the blasts report their ice hits themselves, through the flag they end with.
    if (!AreThereSpecialItemsInAction()) mIceExplodedAtMovesLeft = mBoard.GetMovesLeft();
}

BusyHold IceSpreadAnimation::WaitSpecialItem() {
    // The first blast of a chain forgets the hits of the previous chain.
    if (!AreThereSpecialItemsInAction()) mExplodedInSpecialItemChain = false;
    return mSpecialItemsInAction.Raise(mBoard.mCurrentLevel);
}

void IceSpreadAnimation::SpecialItemEnded(BusyHold blast, bool iceToExploded) {
    if (!blast) return;
    // Must come before the test below, or this blast would still count as being in action.
    blast.Release();
    mExplodedInSpecialItemChain |= iceToExploded;
    if (AreThereSpecialItemsInAction() || mExplodedInSpecialItemChain || mIsDisabled) return;
    SpreadWithoutControl();
    // Marks the move as done, so a later Spread at the same number of moves left does nothing.
    mIceExplodedAtMovesLeft = mBoard.GetMovesLeft();
}

void IceSpreadAnimation::SpreadWithoutControl() {
    struct Capture {
        AbstractBlock* ice;
        BlockSpace* cell;
    };
    // Power-ups are taken only when nothing else can be. A cell is listed once for each item that touches it.
    std::vector<Capture> firstChoice, powerUps;
    mItemsList.ForEach([&](AbstractBlock& ice) {
        const BlockSpace* from = ice.CurrentBlockSpace();
        if (!from) return;
        for (BlockSpace* cell : mBoard.CurrentBlockSpaceGrid.AroundWithoutCorners(*from)) {
            const AbstractBlock* block = cell->CurrentBlock();
            if (!cell->GetIsNormal() || (block && !block->CanBeCapturedByJelly())) continue;
            (block && block->IsSpecialItem() ? powerUps : firstChoice).push_back({&ice, cell});
        }
    });

    const std::vector<Capture>& captures = firstChoice.empty() ? powerUps : firstChoice;
    // An empty list must not reach the random index below.
    if (captures.empty()) return;
    const auto [ice, cell] = captures[Random::Global().Range(0, static_cast<int>(captures.size()))];
    dynamic_cast<IDyeingProperty&>(*ice).Dyeing(*cell);
}

}  // namespace kw

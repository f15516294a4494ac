#pragma once

#include <utility>

#include "board/BlockType.h"
#include "board/blocks/ItemInterfaces.h"

namespace kw {

// Makes a combo of the special item `Item`: it is worth the merged power-ups on top of its own score, and keeps their
// cells closed until it reopens them or is removed.
template <class Item, BlockType kType, int kOwnScore>
class Combo : public Item, public IComboSpecialItem {
public:
    void SetComboGroup(BusyHolds closedCells) override { mComboGroupCells = std::move(closedCells); }
    void AddScore(int points) override { mComboMergeScores += points; }

    BlockType AsBlockType() const override { return kType; }
    int GetScore() const override { return mComboMergeScores + kOwnScore; }
    bool CanBeCapturedByJelly() const override { return false; }

    void AfterPoolInit() override {
        Item::AfterPoolInit();
        mComboMergeScores = 0;
    }
    void OnBeforeRemove() override {
        Item::OnBeforeRemove();
        ReopenGroupCells();
    }

protected:
    void ReopenGroupCells() { mComboGroupCells.clear(); }

private:
    BusyHolds mComboGroupCells;
    int mComboMergeScores = 0;
};

}  // namespace kw

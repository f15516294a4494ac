#pragma once

#include <vector>

#include "board/BlockType.h"

namespace kw {

class AbstractBlock;
class BlockSpace;

// The result of a group search, with what a tap on it would do. It points into the board, so it does not outlive the
// call that asked for it.
class MatchGroup {
public:
    // Empties the group for a search that starts at `cell`.
    void Init(BlockSpace& cell);
    // Derives the score and the decisions from the members.
    void Summarize();

    bool Contains(const BlockSpace& cell) const;
    AbstractBlock* GetFirstWindBall() const;

    // In the order found, the clicked cell first.
    std::vector<BlockSpace*> mMatchedCells;
    BlockSpace* mClickedCell = nullptr;
    MatchColorType mClickedMatchType = MatchColorType::None;
    int mScore = 0;
    bool mCanMatchExplode = false;
    bool mCanGenerateSpecialItem = false;
    bool mCanGenerateCombo = false;
    bool mLeastOneAtFalling = false;
    SpecialItemType mSpecialItemType = SpecialItemType::None;
    ComboType mComboType = ComboType::None;
};

}  // namespace kw

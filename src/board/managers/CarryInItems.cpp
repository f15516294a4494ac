/*
 * Puts power-ups onto shuffled candidate cells, each with an entrance of its own inside one shared
 * timeline. The power-ups are created at once, but a cell's old block gives way only part of the
 * way through the entrance. A routine that waits for the timeline carries the two holds on the
 * board, so both end with it.
 */
#include "board/managers/CarryInItems.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "board/BlockRandom.h"
#include "board/level/Level.h"
#include "engine/tween/Tweens.h"
#include "foundation/BrulUI2DParent.h"
#include "items/powerups/SpecialItem.h"
#include "playscene/effects/Celebration.h"
#include "playscene/views/BoardUi.h"

namespace kw::CarryInItems {
namespace {

// By SpecialItemType.
constexpr std::string_view kItemNames[] = {"ROCKET", "BOMB", "WINDBALL"};

struct ScaleStep {
    float scale;
    float seconds;
    Ease ease;
};

constexpr float kEntranceScale = 2.2f;
// The steps run one after the other from kEntranceScale and take 0.68 seconds together.
constexpr ScaleStep kEntrance[] = {
    {0.72f, 0.38f, Ease::InCubic},
    {1.12f, 0.1f, Ease::OutSine},
    {0.92f, 0.1f, Ease::InOutSine},
    {1, 0.1f, Ease::OutSine},
};
constexpr float kReplaceTime = 0.2f;
constexpr float kCreationEffectSeconds = 3;

// The items follow each other ever faster.
float SecondsAfterPrevious(std::size_t index) {
    // The index is the number of items already placed, so the first gap is 0.37 seconds, the next
    // 0.34, and from index 5 on it stays at 0.25.
    return std::max(0.25f, 0.4f - 0.03f * static_cast<float>(index));
}

std::vector<BlockSpace*> FindCandidates(Board& board, BlockSpaceGrid::Cells cellsNotAvailable) {
    std::vector<BlockSpace*> candidates;
    for (BlockSpace* cell : board.CurrentBlockSpaceGrid.WalkOnExistings()) {
        const AbstractBlock* block = cell->CurrentBlock();
        if (!block || !block->CanBeReplacedByBooster() || std::ranges::count(cellsNotAvailable, cell) > 0) continue;
        if (board.mCurrentLevel.CurrentBlockGroups.ContainsBlockType(block->AsBlockType())) candidates.push_back(cell);
    }
    return candidates;
}

// The cell must hold a block, which FindCandidates has made sure of. A block without a colour
// gives a random one.
MatchColorType ColorFor(const BlockSpace& cell) {
    const MatchColorType color = cell.CurrentBlock()->GetMatchType();
    if (color != MatchColorType::None) return color;
    return static_cast<MatchColorType>(Random::Global().Range(0, kMatchColorCount));
}

Sequence MakeEntrance(SpecialItem& item, const CellRef& cell, bool playCreationParticle) {
    item.ParentContainer->SetLocalScale(Vec3(kEntranceScale));
    item.ArrangeToFrontDecor();

    const Sequence entrance = Tweens::NewSequence(item);
    for (const auto& [scale, seconds, ease] : kEntrance) {
        entrance.Append(Tweens::Scale(*item.ParentContainer, scale, seconds).SetEase(ease));
    }
    // Inserted at a fixed time, not appended after the steps. The old block has to be fetched
    // before the cell is given the new item, or it could no longer be recycled.
    return entrance.InsertCallback(kReplaceTime, [&item, cell, playCreationParticle] {
        AbstractBlock* replaced = cell->CurrentBlock();
        cell->SetCurrentBlock(&item);
        if (replaced) replaced->ReCycledSelf();
        if (playCreationParticle) Celebration::PlayOnBoard(cell->mFrozenPosition, kCreationEffectSeconds);
    });
}

// The holds are taken by value so that they live in the coroutine's frame until the tween is done.
// As references they would be gone once the call that started the routine had ended.
Routine HoldDuring(Tween tween, [[maybe_unused]] BusyHold tapLock, [[maybe_unused]] BusyHold gravityPause) {
    co_yield tween;
}

}  // namespace

void CreateSelectedSpecialItems(Board& board, std::span<const SpecialItemType> selectedPaidItems,
                                BlockSpaceGrid::Cells cellsNotAvailable, bool playCreationParticle) {
    BoardUi* view = board.GetBoardUi();
    std::vector<BlockSpace*> cells = FindCandidates(board, cellsNotAvailable);
    if (!view || cells.empty()) return;
    BlockRandom::ShuffleSharedList(cells);

    const Sequence entrances = board.Work().NewSequence();
    std::vector<SpecialItemType> placed;
    float startTime = 0;
    // Items beyond the number of candidate cells are left out.
    for (std::size_t i = 0; i < std::min(cells.size(), selectedPaidItems.size()); ++i) {
        SpecialItem* item = view->CreateSpecialItem(selectedPaidItems[i], ColorFor(*cells[i]), *cells[i]);
        // A power-up that could not be made uses up its cell but adds no gap. The entrances of
        // three that succeed start at 0, 0.37 and 0.71 seconds.
        if (!item) continue;
        if (!placed.empty()) startTime += SecondsAfterPrevious(placed.size());
        entrances.Insert(startTime, MakeEntrance(*item, cells[i], playCreationParticle));
        placed.push_back(selectedPaidItems[i]);
    }
    // Without an entrance there is nothing to wait for, so the board is not held at all.
    if (placed.empty()) return;

    board.Work().Start(HoldDuring(entrances, board.IncreaseBlockerCount(), board.IncreaseWaitFallBlocker()));
    for (const SpecialItemType type : placed) {
        BrulUI2DParent::CallOnEvent("KITEWAVE_USEITEM", {kItemNames[static_cast<std::size_t>(type)]});
    }
}

}  // namespace kw::CarryInItems

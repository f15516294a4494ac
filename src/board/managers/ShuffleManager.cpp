/*
 * Rebuilds the loose part of a board around a touching pair. TryShuffle gathers the loose blocks
 * and their cells into two lists of equal length and order, then either deals the blocks out again
 * with the pair placed first, or swaps them for fresh drops and shakes the screen. The dealing
 * helpers take blocks and cells out together, so that one list can be indexed by the other. Both
 * branches arm the hints again afterwards, as the changed board needs another look.
 */
#include "board/managers/ShuffleManager.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "board/BlockRandom.h"
#include "board/Board.h"
#include "board/blocks/AbstractBlock.h"
#include "board/managers/HintManager.h"
#include "foundation/FWDebugUtil.h"
#include "playscene/effects/BoardShake.h"
#include "playscene/views/BoardUi.h"

namespace kw {
namespace {

constexpr float kRearmHintsTime = 0.8f;
constexpr float kPauseBeforeShake = 0.2f;
constexpr Jolt kJolt{0.2f, 8, 16};

struct ShuffleItem {
    AbstractBlock* CurrentBlock;
    // Where it stood when the shuffle began.
    BlockSpace* Reference;

    bool HasColor(MatchColorType color) const { return CurrentBlock->GetMatchType() == color; }
    void SendTo(BlockSpace& cell) const { CurrentBlock->PlayOnShuffleAnimation(cell, *Reference); }
};

using Items = std::vector<ShuffleItem>;
using Cells = std::vector<BlockSpace*>;
using CellPair = std::array<BlockSpace*, 2>;

// A jailed block keeps its cell during a shuffle, as does one whose CanBeShuffled says no.
bool IsLoose(const BlockSpace& cell) {
    return cell.HasBlock() && !cell.HasJail() && cell.CurrentBlock()->CanBeShuffled();
}

// With two items of one colour and one of another, just the first colour is returned. An item
// whose match type lies outside the indices below kMatchColorCount is never counted.
std::vector<MatchColorType> FindColorsForPair(const Items& items) {
    std::vector<MatchColorType> colors;
    for (int index = 0; index < kMatchColorCount; ++index) {
        const auto color = static_cast<MatchColorType>(index);
        const auto hasColor = [color](const ShuffleItem& item) { return item.HasColor(color); };
        if (std::ranges::count_if(items, hasColor) >= 2) colors.push_back(color);
    }
    return colors;
}

// Takes the first cell in list order that has a loose neighbour, so the order of the list decides
// the place. The neighbour is itself in the list as long as the list holds every loose cell of the
// board.
std::optional<CellPair> FindPairPlace(const Cells& cells) {
    for (BlockSpace* cell : cells) {
        for (BlockSpace* neighbour : cell->CurrentGrid().AroundWithoutCorners(*cell)) {
            if (IsLoose(*neighbour)) return CellPair{cell, neighbour};
        }
    }
    return std::nullopt;
}

// Needs at least two items of the colour, as the search result is used without a check. One item
// and one cell leave the lists in each step, which keeps them equally long for Scatter.
void PlacePair(const CellPair& pair, MatchColorType color, Items& items, Cells& cells) {
    for (BlockSpace* cell : pair) {
        const auto item =
            std::find_if(items.rbegin(), items.rend(), [&](const auto& each) { return each.HasColor(color); });
        item->SendTo(*cell);
        // The base of a reverse iterator points one element further on, so stepping once before
        // taking it gives the found item itself.
        items.erase(std::next(item).base());
        std::erase(cells, cell);
    }
}

void Scatter(Items& items, Cells& cells) {
    BlockRandom::ShuffleSharedList(items);
    // One pass to keep items from landing where they stood; it need not catch them all.
    for (std::size_t i = 0; i < items.size() && items.size() > 1; ++i) {
        // Say blocks from A and B are dealt A and B: at index 0 the cells swap to B, A, and index
        // 1 then finds nothing to do. Index 0 has no predecessor and swaps with cell 1 instead,
        // which the size test in the loop keeps in range.
        if (items[i].Reference == cells[i]) std::swap(cells[i], cells[i == 0 ? 1 : i - 1]);
    }
    for (std::size_t i = 0; i < items.size(); ++i) items[i].SendTo(*cells[i]);
}

void Shuffle(Items& items, Cells& cells, MatchColorType pairColor) {
    BlockRandom::ShuffleSharedList(cells);
    // A place is certain here because TryShuffle found one among the same cells; their order
    // changes which pair is found, not whether there is one.
    PlacePair(FindPairPlace(cells).value(), pairColor, items, cells);
    Scatter(items, cells);
}

void GenerateShuffled(Board& board, const Items& items) {
    // Without a view nothing could take the old items' places.
    BoardUi* view = board.GetBoardUi();
    if (!view) return;
    // Held to the end of the function, and so through the moments in which a cell has lost its old
    // block and has no new one yet.
    const BusyHold keepGravityIdle = board.IncreaseFillingBlocker();
    for (const auto& [old, cell] : items) {
        old->SetCurrentBlockSpace(nullptr);
        old->ReCycledSelf();
        AbstractBlock* fresh = view->CreateBlockUiForColumn(*cell);
        if (!fresh) continue;
        fresh->StopShuffleAnimation();
        // mIsFalling keeps the fresh block out of MatchCalculator::GetSolidMatch, and either flag
        // makes MatchGroup::Summarize report a falling member.
        fresh->mIsFilledNewly = fresh->mIsFalling = true;
        fresh->AppendFallAnimation(*cell);
    }
}

// The board's own work, which ends before the board does.
Routine ShakeScreen(Board* board) {
    // The three holds live in the coroutine, so they last through both waits and go together when
    // it ends.
    const BusyHold gravityPause = board->IncreaseWaitFallBlocker();
    const BusyHold mechanicAnimation = board->IncreaseMechanicAnimation();
    const BusyHold shuffleBlocker = board->IncreaseShuffleBlocker();
    co_yield Seconds(kPauseBeforeShake);

    const Ref<ShakeAnimation> shake = ShakeBoard(kJolt);
    while (shake && !shake->mIsShakedCompleted) co_yield kNextFrame;
    HintManager::EnableGoalHints();
}

}  // namespace

bool ShuffleManager::TryShuffle(Board& board) {
    if (board.mMovesPerformed == 0) return false;

    Cells cells;
    for (BlockSpace* cell : board.CurrentBlockSpaceGrid.WalkOnExistings()) {
        if (IsLoose(*cell)) cells.push_back(cell);
    }
    // Fresh cubes would not touch either: one shake would follow the other and the board would never rest.
    if (!FindPairPlace(cells)) return false;

    Items items;
    for (BlockSpace* cell : cells) items.push_back({cell->CurrentBlock(), cell});
    const std::vector<MatchColorType> colors = FindColorsForPair(items);
    // With no colour there twice, no arrangement of these blocks could make a pair.
    if (colors.empty()) {
        GenerateShuffled(board, items);
        board.Work().Start(ShakeScreen(&board));
        return false;
    }
    Shuffle(items, cells, colors[BlockRandom::Next(static_cast<int>(colors.size()))]);

    board.Work().NewSequence().InsertCallback(kRearmHintsTime, HintManager::EnableGoalHints);
    FWDebugUtil::Log("Shuffle completed.");
    return true;
}

}  // namespace kw

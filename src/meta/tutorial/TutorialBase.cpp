/*
 * Runs a tutorial as a counter of steps whose content the subclass supplies in `Process`.
 * `GotoBlockSpace` takes one step and closes the gate behind it, and `Advance` opens the gate
 * again for the next. The lit cells are kept in `mHighlightCells`, which serves both their sorting
 * and the areas that the dialogue's window must leave free. Cells are looked up through
 * `CurrentBoard`, so without a manager or a board the lookup gives null.
 */
#include "meta/tutorial/TutorialBase.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "board/Board.h"
#include "board/blocks/AbstractBlock.h"
#include "board/level/Level.h"
#include "board/managers/LevelManager.h"
#include "engine/core/Error.h"
#include "foundation/FWDebugUtil.h"
#include "meta/dialogue/DialogueManager.h"
#include "meta/dialogue/DialogueTutorial.h"
#include "playscene/views/BlockSpaceUi.h"
#include "playscene/views/BoardFooter.h"

namespace kw {

void TutorialBase::Init(LevelManager* manager) {
    mCurrentLevelManager = manager;
    mIsInteractable = true;
}

void TutorialBase::GotoBlockSpace(BlockSpace* clickedCell) {
    // The flag drops before the step runs, so a second tap, or a call from within the step, does
    // nothing.
    if (!std::exchange(mIsInteractable, false)) return;
    try {
        Process(++mCurrentStep, clickedCell);
    } catch (const std::exception& error) {
        Abandon();
        ClearBlockSpaceList();
        FWDebugUtil::LogError(ErrorFormat(), ErrorText(error));
    }
}

void TutorialBase::Advance(BlockSpace* clickedCell) {
    if (!IsLinked()) return;
    mIsInteractable = true;
    GotoBlockSpace(clickedCell);
}

std::vector<BlockSpace*> TutorialBase::ReserveCells() {
    std::vector<BlockSpace*> cells(mHighlightCells.begin(), mHighlightCells.end());
    BlockSpace* clicked = GetClickedCell();
    if (!clicked || std::ranges::count(cells, clicked) > 0) return cells;
    // If nothing is lit, the clicked cell goes into the result but not into the list, so later
    // sorting doesn't treat it as lit.
    if (!mHighlightCells.empty()) mHighlightCells.emplace_back(clicked);
    cells.push_back(clicked);
    return cells;
}

// Has to run before `ClearBlockSpaceList`, as it walks the list of lit cells to put them back.
void TutorialBase::CancelHighlightCells() const {
    SortHighlightCells(DefinedSorting::GetBlockSorting, SortingLayer::BlockShape);
}

void TutorialBase::Highlight(std::span<const CellPosition> positions) {
    CreateBlockSpaceList(positions);
    ShowHighlightCells();
    KeepCellsInView(nullptr);
}

void TutorialBase::PointAtClickedCell() const {
    const BlockSpace* cell = GetClickedCell();
    if (!cell) return;
    DialogueTutorial::StartFingerAnimation(cell->mFrozenPosition);
    KeepCellsInView(cell);
}

Rect TutorialBase::AreaOf(const BlockSpace& cell) {
    return Rect::Around(Vec2(cell.mFrozenPosition), Vec2(BoardFooter::CellWorldSize()));
}

void TutorialBase::KeepInView(std::vector<Rect> areas) const {
    const BlockSpace* clicked = GetClickedCell();
    // Without `mExplains`, or on a board that lacks the clicked cell, just the areas passed in
    // count.
    if (Board* board = CurrentBoard(); board && clicked && mExplains) {
        for (const BlockSpace* cell : board->CurrentBlockSpaceGrid.WalkOnExistings()) {
            if (cell->GetIsNormal() && mExplains(*cell, *clicked)) areas.push_back(AreaOf(*cell));
        }
    }
    DialogueTutorial::KeepInView(std::move(areas));
}

void TutorialBase::KeepCellsInView(const BlockSpace* pointedAt) const {
    std::vector<Rect> areas;
    for (const CellRef& cell : mHighlightCells) areas.push_back(AreaOf(*cell));
    if (pointedAt) areas.push_back(AreaOf(*pointedAt));
    KeepInView(std::move(areas));
}

bool TutorialBase::IsLinked() const {
    return DialogueManager::mCurrentTutorial.get() == this;
}

Board* TutorialBase::CurrentBoard() const {
    return mCurrentLevelManager ? LevelManager::CurrentBoard() : nullptr;
}

BlockSpace* TutorialBase::GetGlobalBlockSpace(CellPosition position) const {
    const Board* board = CurrentBoard();
    return board ? board->CurrentBlockSpaceGrid.GetBlockSpace(position.x, position.y) : nullptr;
}

void TutorialBase::CreateBlockSpaceList(std::span<const CellPosition> positions) {
    // Without a board, the cells lit before stay in the list.
    if (!CurrentBoard()) return;
    ClearBlockSpaceList();
    for (const CellPosition position : positions) {
        BlockSpace* cell = GetGlobalBlockSpace(position);
        // The cells found so far stay in the list; the catch in `GotoBlockSpace` clears them.
        if (!cell) throw std::out_of_range(fmt::format("the board has no cell {}, {}", position.x, position.y));
        mHighlightCells.emplace_back(cell);
    }
}

void TutorialBase::ShowHighlightCells() const {
    SortHighlightCells(DefinedSorting::GetTutorialSorting, SortingLayer::HighTutorial);
}

void TutorialBase::SortHighlightCells(Sorting (*sortingOfRow)(int), SortingLayer ofCovers) const {
    for (const CellRef& cell : mHighlightCells) {
        // A cell without a block is skipped whole, its cover included.
        if (!cell->HasBlock()) continue;
        cell->CurrentBlock()->ArrangeSortingOrders(sortingOfRow(cell->Y));
        if (cell->CurrentBlockSpaceUi) cell->CurrentBlockSpaceUi->ArrangeNegativeSortingLayer({ofCovers, 0});
    }
}

}  // namespace kw

#pragma once

#include <memory>
#include <span>
#include <vector>

#include "board/BlockSpace.h"
#include "board/blocks/Sorting.h"
#include "engine/core/Ref.h"

namespace kw {

class LevelManager;

struct CellPosition {
    int x;
    int y;
};

// A guided move on fixed cells, in numbered steps. After each step it waits until the dialogue or one of its own wait
// routines advances it. Those routines end with the tutorial, which lives as long as it is linked.
class TutorialBase : public Tracked, public std::enable_shared_from_this<TutorialBase> {
public:
    // Whether a cell holds what the lesson is about, given the cell of the guided move.
    using Explains = bool (*)(const BlockSpace& cell, const BlockSpace& clicked);

    explicit TutorialBase(CellPosition clicked, Explains explains = nullptr) : mClicked(clicked), mExplains(explains) {}
    virtual ~TutorialBase() = default;

    void Init(LevelManager* manager);

    // Takes the next step, if the tutorial is interactable. A step that fails is logged, and ends the tutorial.
    void GotoBlockSpace(BlockSpace* clickedCell);
    // Takes it in any case, unless a script has unlinked the tutorial meanwhile.
    void Advance(BlockSpace* clickedCell);

    // The cell of the guided move. Null on a board that is too small.
    BlockSpace* GetClickedCell() const { return GetGlobalBlockSpace(mClicked); }
    // The cells that have to stay as they are: the lit ones and the clicked one, which joins them if any are lit.
    std::vector<BlockSpace*> ReserveCells();
    void CancelHighlightCells() const;

protected:
    // Steps count from 1.
    virtual void Process(int step, BlockSpace* clickedCell) = 0;
    // Undoes what a step that failed may have left, apart from the lit cells.
    virtual void Abandon() {}
    // Of the log line of a step that failed, with the error as its argument.
    virtual const char* ErrorFormat() const { return "Tutorial ID: 2 Error: {0} "; }

    // Lifts these cells above the shade, in place of those lit before. Throws for a position outside the grid.
    void Highlight(std::span<const CellPosition> positions);
    void HighlightClickedCell() { Highlight({&mClicked, 1}); }
    // Forgets the lit cells, whatever their sorting.
    void ClearBlockSpaceList() { mHighlightCells.clear(); }
    void PointAtClickedCell() const;
    bool IsLinked() const;
    // Of a cell, in the world, for `KeepInView`.
    static Rect AreaOf(const BlockSpace& cell);
    // What the dialogue's window must leave in view, as `DialogueTutorial::KeepInView` takes it, with the cells that
    // hold what the lesson is about.
    void KeepInView(std::vector<Rect> areas) const;

private:
    Board* CurrentBoard() const;
    BlockSpace* GetGlobalBlockSpace(CellPosition position) const;
    void CreateBlockSpaceList(std::span<const CellPosition> positions);
    void ShowHighlightCells() const;
    // The lit cells, and the one pointed at if any, are what the dialogue's window must leave in view.
    void KeepCellsInView(const BlockSpace* pointedAt) const;
    void SortHighlightCells(Sorting (*sortingOfRow)(int), SortingLayer ofCovers) const;

    CellPosition mClicked;
    Explains mExplains;
    std::vector<CellRef> mHighlightCells;
    Ref<LevelManager> mCurrentLevelManager;
    int mCurrentStep = 0;
    bool mIsInteractable = false;
};

}  // namespace kw

#pragma once

#include <memory>
#include <string>

#include "board/BusyHold.h"
#include "board/Direction.h"
#include "board/level/BlockDescription.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace kw {

class AbstractBlock;
class BlockSpaceGrid;
class BlockSpaceUi;
class Board;
class SpecialItem;

// Only Normal cells are playable. Items fall through the others; a Ghost is a hole in the board.
enum class BlockSpaceType { Normal, Blocking, Ghost };

enum class BagState { None, Closed, Open };

// One cell of the board: its item, its covers and its links. X counts from the left and Y from the bottom.
// A cell lives as long as its level. To keep one beyond a call, keep a CellRef.
class BlockSpace {
public:
    BlockSpace(int x, int y, BlockSpaceGrid& grid) : X(x), Y(y), mOwnerGrid(grid) {}
    BlockSpace(const BlockSpace&) = delete;
    BlockSpace& operator=(const BlockSpace&) = delete;

    BlockSpaceGrid& CurrentGrid() const { return mOwnerGrid; }
    Board& CurrentBoard() const;

    AbstractBlock* CurrentBlock() const;
    // The item, if it is a power-up or a combo.
    SpecialItem* CurrentSpecialItem() const;
    // Keeps the cell links of the old and the new item in step. Null empties the cell; nothing is recycled.
    void SetCurrentBlock(AbstractBlock* block);

    bool GetIsNormal() const { return mType == BlockSpaceType::Normal; }
    // A cell that is not Normal neither has a block nor is empty.
    bool HasBlock() const { return GetIsNormal() && CurrentBlock(); }
    bool IsEmpty() const { return GetIsNormal() && !CurrentBlock(); }
    bool GetIsFloor() const { return !FirstExistingBottomCell; }
    bool HasBubble() const { return mWaffleLayerCount > 0; }
    bool HasJail() const { return mJailLayerCount > 0; }
    bool HasBag() const { return mBinaryBagCount != BagState::None; }
    // Where this cell lies as seen from `other`, however far away.
    Direction GetDirectionTo(const BlockSpace* other) const;

    bool CanItemFallFromThisCell() const;
    // Nothing falls or is refilled into the cell while one of these holds is out.
    BusyHold RejectsFallInside();
    bool CanItemFallInside() const { return !mCanItemsFallInside.IsHeld(); }

    // Each of these shows and sounds the change and counts a finished cover for its goal. Without the cover, nothing.
    void RemoveBubbleLayer();
    // A jail loses at most one layer in a frame.
    void RemoveJailLayer();
    void RemoveBinaryBagLayer();
    void ToggleBinaryBagState();
    // The bonus for a bubble that burst in this frame, else 0.
    int GetBubbleScoreIfPossible() const;

    // Attaches the cell's view and copies its position. The copies stay put while the board shakes.
    void FreezePosition(BlockSpaceUi& view);

    const int X;
    const int Y;
    BlockSpaceType mType = BlockSpaceType::Normal;
    BlockDescription mBlockDecor;
    Ref<BlockSpaceUi> CurrentBlockSpaceUi;
    Vec3 mFrozenPosition;
    Vec3 mFrozenLocalPosition;

    int mWaffleLayerCount = 0;
    int mJailLayerCount = 0;
    BagState mBinaryBagCount = BagState::None;
    // The cube whose colour a duck shelf takes in this cell, or Empty.
    BlockType mDuckCreatorId = BlockType::Empty;
    // The initials of the colours of a magnet's left, top and right face.
    std::string mMagentColorArray = "RGB";

    // The nearest Normal cell below, and the Normal cells that touch this one.
    BlockSpace* FirstExistingBottomCell = nullptr;
    BlockSpace* AboveCell = nullptr;
    BlockSpace* BelowCell = nullptr;
    // New blocks enter the column here.
    bool mIsFilling = false;

private:
    BlockSpaceGrid& mOwnerGrid;
    Ref<AbstractBlock> mBlockObject;
    BusyCounter mCanItemsFallInside;
    int mLastestJailExplode = 0;
    int mLastBubbleRemoved = 0;
};

// A pointer to a cell that keeps the cell's level alive: the form for fields, captures and routine parameters.
class CellRef {
public:
    CellRef() = default;
    CellRef(BlockSpace* cell);
    CellRef(BlockSpace& cell) : CellRef(&cell) {}

    operator BlockSpace*() const { return mCell.get(); }
    BlockSpace* operator->() const { return mCell.get(); }
    BlockSpace& operator*() const { return *mCell; }

private:
    std::shared_ptr<BlockSpace> mCell;
};

}  // namespace kw

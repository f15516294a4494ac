#pragma once

#include <memory>

#include "board/level/BlockDescription.h"
#include "engine/scene/Component.h"
#include "playscene/views/BlockSpaceUiGrid.h"

namespace kw {

class AbstractBlock;
class BlockSpace;
class BlockSpaceGrid;
class Level;
class SpecialItem;

// The view of one level's board, and the source of all its items. Fields: BlockContainer, BorderUiSpace.
// Whatever makes an item gives null when none could be made.
class BoardUi : public Component {
    KW_TYPE(BoardUi, Component);

public:
    // Builds the cell views, the start items and the frame. The view serves that level from then on.
    void InitBlockSpaceUiGrid(Level& level);
    // Gives the cell views back to the pool. The items have gone when the board was retired.
    void ClearBoardUiSpaceGrid();
    void GreenRecycleToDestroyer();

    // These give an item that stands in the cell and is bound to the level.

    // What the cell's description says.
    AbstractBlock* CreateBlockUiInsideBlockSpaceUi(BlockSpace& cell);
    // The next drop of the cell's column.
    AbstractBlock* CreateBlockUiForColumn(BlockSpace& cell);

    // These give an item that is bound to the level but stands in no cell. Positions are in the world, as if the
    // board were not shaking.

    // With its animation started. A combo with one wind ball takes that wind ball's colour.
    SpecialItem* CreateComboItem(ComboType type, Vec3 position, const AbstractBlock* firstWindBall);
    // At the cell's position.
    SpecialItem* CreateSpecialItem(SpecialItemType type, MatchColorType color, const BlockSpace& tappedBlockSpace);
    SpecialItem* CreateSpecialItemWithoutBlockSpace(SpecialItemType type, MatchColorType color, Vec3 position);
    SpecialItem* CreateRotorRocket(bool rotorHorizontal, Vec3 position);
    SpecialItem* CreateRandomRocket(Vec3 position);

    // The bare item: the caller gives it a place and a cell, and calls its OnBlockUiCreated.
    AbstractBlock* CreateBlockUiInternal(const BlockDescription& description);

    // The child "BoardCenter", in the middle of the board: the parent of what flies over it.
    Ref<SceneObject> mBoardCenter;
    BlockSpaceUiGrid mCurrentBlockSpaceUiGrid;

protected:
    void OnCreate() override;

private:
    void SpawnCellViews(const BlockSpaceGrid& cells);
    // How far the board is from where its cells were frozen, in the world.
    Vec3 ShakeOffset() const;
    SpecialItem* CreateLooseItem(BlockType type, Vec3 position);

    // The parents of the items and of the cell views, which share one placement.
    Ref<SceneObject> BlockContainer;
    Ref<SceneObject> BorderUiSpace;
    std::shared_ptr<Level> mLevel;
};

}  // namespace kw

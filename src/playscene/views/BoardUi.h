#pragma once

#include "board/BlockType.h"
#include "engine/scene/Component.h"

namespace kw {

class AbstractBlock;
class BlockSpace;
class Level;
class SpecialItem;

// The view of one level's board, and the only factory of items.
class BoardUi : public Component {
    KW_TYPE(BoardUi, Component);

public:
    // Builds the cell views, the start items and the frame. The view serves that level from then on.
    void InitBlockSpaceUiGrid(Level& level);

    // Builds the next drop of the cell's column into the cell, bound to the level. Null when nothing was built.
    AbstractBlock* CreateBlockUiForColumn(BlockSpace& cell);

    // These give an item that is bound to the level but stands in no cell, or null.

    // At a world position, with its animation started. A combo with one wind ball takes that wind ball's colour.
    SpecialItem* CreateComboItem(ComboType type, Vec3 position, const AbstractBlock* firstWindBall);
    // At the cell's position.
    SpecialItem* CreateSpecialItem(SpecialItemType type, MatchColorType color, const BlockSpace& tappedBlockSpace);

    // The child "BoardCenter": the parent of what flies over the board.
    Ref<SceneObject> mBoardCenter;
};

}  // namespace kw

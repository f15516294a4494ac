#pragma once

#include <array>
#include <string_view>

#include "board/BlockSpace.h"
#include "board/blocks/Sorting.h"
#include "engine/scene/Component.h"

namespace kw {

class SpriteRenderer;
class SpriteWidget;

// The view of one cell: its frame pieces, its tap target and its covers. Fields: BordersGO, Borders, Constraint.
class BlockSpaceUi : public Component {
    KW_TYPE(BlockSpaceUi, Component);

public:
    // The tag by which a collider is known to be a cell's.
    static constexpr std::string_view kTag = "BlockSpaceUI";

    // The floor tile, then the frame's three rows of three, centred on the cell's corners, edges and middle.
    // clang-format off
    enum Piece {
        Tile,
        BottomLeft, Bottom, BottomRight,
        Left, Centre, Right,
        TopLeft, Top, TopRight,
        PieceCount,
    };
    // clang-format on

    // Sizes the pieces and the collider for the screen's cells.
    void ArrangeBordersFooter();
    // From now on the view shows this cell and its cover.
    void Bind(BlockSpace& cell);
    void GreenRecycleToPool();

    // The cell has an item, and that is no longer far above it.
    bool CanTouch() const;

    // A cover has lost one of two layers, or a bag has opened or closed.
    void TransformToBubbleLayer();
    void TransformToJailLayer();
    void TransformToBinaryBagLayer();

    // A cover is gone.
    void PlaySoftBubbleExplode();
    void PlayJailExplosionAnimation();
    void PlayBinaryBagExlode();

    // Moves a bubble or a jail to the sorting's layer. Its order stays.
    void ArrangeNegativeSortingLayer(Sorting sorting);

    CellRef BlockSpaceObject;
    std::array<Ref<SpriteWidget>, PieceCount> Borders;
    // The bubble or the jail.
    Ref<SpriteRenderer> Constraint;

protected:
    void OnCreate() override;

private:
    void AddBubbleSpriteToBlockSpace();
    void AddJailSpriteToBlockSpace();
    void AddBinaryBagToBlockSpace();
    void ShowConstraint(std::string_view sprite);
    void HideConstraint();

    static inline int mBlockSpaceUiCounter = 0;

    Ref<SceneObject> BordersGO;
    Ref<SceneObject> mBinaryBagCtrl;
};

}  // namespace kw

#pragma once

#include "engine/core/Math.h"
#include "items/ObstacleItem.h"

namespace kw {

// The pot, the body and the two flowers of a cactus below this object, any of which may be missing.
class CactusItemController : public Component {
    KW_TYPE(CactusItemController, Component);

public:
    // Of the pot and the petals.
    void SetColors(Color color);
    // One flower for each layer.
    void TransformState(int layers);
    void Sort(Sorting sorting);
};

// A cactus that loses a flower to each group of its own colour, and to each blast, however many come in one move.
// Field: PositionFixer, which has the controller.
class ColoredCactusItem : public ObstacleItem {
    KW_TYPE(ColoredCactusItem, ObstacleItem);

public:
    // One of YellowCactus to OrangeCactus.
    void SetData(BlockType type, int layers);
    int LayersLeft() const { return mBlockLayerCount; }

    BlockType AsBlockType() const override { return mColoredCactusType; }
    CollectGoal AsGoal() const override;
    int GetScore() const override { return 100; }
    bool CanExplodeDueToExplodeInNeigbour(MatchColorType color) override { return color == OwnColor(); }
    bool TryExplode() override;
    void PlayExplodeAudio() override;
    void PlayOnExplodeStartedAnimation() override;
    void ArrangeSortingOrders(Sorting sorting) override;

private:
    MatchColorType OwnColor() const { return BlockTypeExtension::AsMatchType(mColoredCactusType); }
    CactusItemController* FindCactus() const;

    Ref<SceneObject> PositionFixer;
    BlockType mColoredCactusType = BlockType::YellowCactus;
    int mBlockLayerCount = 1;
};

}  // namespace kw

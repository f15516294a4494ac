#pragma once

#include "items/obstacles/LayeredItem.h"

namespace kw {

// The wooden box, which one hit removes.
class WoodLegoItem : public ObstacleItem {
    KW_TYPE(WoodLegoItem, ObstacleItem);

public:
    void SetData();

    BlockType AsBlockType() const override { return BlockType::LegoBlock; }
    CollectGoal AsGoal() const override { return CollectGoal::WoodLego; }
    bool CanBeTapped() const override { return true; }
    bool CanBeEffectedByWindBall() const override { return true; }
    void PlayExplodeAudio() override;
    void PlayOnExplodeStartedAnimation() override;
};

// The crate, which first loses the two planks that are nailed across it.
class WoodStripItem : public LayeredItem {
    KW_TYPE(WoodStripItem, LayeredItem);

public:
    WoodStripItem() : LayeredItem(3) {}

    BlockType AsBlockType() const override { return BlockType::WoodStrip; }
    CollectGoal AsGoal() const override { return CollectGoal::WoodStrip; }
    void PlayExplodeAudio() override;
    void PlayOnExplodeStartedAnimation() override;

protected:
    void ShowLayer() override;
    void TransformToLayer() override;
};

}  // namespace kw

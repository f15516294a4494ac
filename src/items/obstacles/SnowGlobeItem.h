#pragma once

#include "items/obstacles/LayeredItem.h"

namespace kw {

// The parts of a snow globe below this object, any of which may be missing.
class SnowGlobeController : public Component {
    KW_TYPE(SnowGlobeController, Component);

public:
    void ShowGlass(bool intact);
    void Sort(Sorting sorting);
};

// The snow globe. Only power-ups and boosters break its glass; after that any hit removes it. Field: PositionFixer.
class SnowGlobeItem : public LayeredItem {
    KW_TYPE(SnowGlobeItem, LayeredItem);

public:
    SnowGlobeItem() : LayeredItem(2) {}

    BlockType AsBlockType() const override { return BlockType::SnowGlobe; }
    CollectGoal AsGoal() const override { return CollectGoal::SnowGlobe; }
    bool CanExplodeDueToExplodeInNeigbour(MatchColorType) override { return LayersLeft() == 1; }
    void PlayExplodeAudio() override;
    void PlayOnExplodeStartedAnimation() override;
    void ArrangeSortingOrders(Sorting sorting) override;

protected:
    void ShowLayer() override;
    void TransformToLayer() override;

private:
    SnowGlobeController* FindGlobe() const;

    Ref<SceneObject> PositionFixer;
};

}  // namespace kw

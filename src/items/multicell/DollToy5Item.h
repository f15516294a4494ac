#pragma once

#include "items/multicell/ToyItem.h"

namespace kw {

// The 2 x 2 toy. It falls only when both its columns have room, and both must reach the floor.
class DollToy5Item : public ToyItem {
    KW_TYPE(DollToy5Item, ToyItem);

public:
    void SetData() { ShowToy(5); }

    BlockType AsBlockType() const override { return BlockType::Toy5; }
    bool CanFall() const override;
    bool CanBeEffectedByWindBall() const override { return true; }
    void PlayExplodeAudio() override;

protected:
    bool CanBeRescuedFrom(const BlockSpace& cell) const override;
    float TakeRescueDelay() override;
};

}  // namespace kw

#pragma once

#include "items/obstacles/LayeredItem.h"

namespace kw {

// The nesting dolls: each hit opens one, and leaves a smaller one.
class JapanDollsToyItem : public LayeredItem {
    KW_TYPE(JapanDollsToyItem, LayeredItem);

public:
    JapanDollsToyItem() : LayeredItem(3) {}

    BlockType AsBlockType() const override { return BlockType::JapanDollsToy; }
    CollectGoal AsGoal() const override { return CollectGoal::JapanDollsToy; }
    int GetScore() const override { return 100; }
    bool CanFall() const override { return true; }
    void PlayExplodeAudio() override;
    void PlayOnExplodeStartedAnimation() override;
    void AfterPoolInit() override;

protected:
    void ShowLayer() override;
    void TransformToLayer() override;
};

}  // namespace kw

#pragma once

#include "items/obstacles/LayeredItem.h"

namespace kw {

class SpriteAnim;

// The coconut, which is cracked open and then burst. Field: ExplodeAnimator, on which the shell flies apart.
class CoconutItem : public LayeredItem {
    KW_TYPE(CoconutItem, LayeredItem);

public:
    CoconutItem() : LayeredItem(2) {}

    BlockType AsBlockType() const override { return BlockType::Coconut; }
    CollectGoal AsGoal() const override { return CollectGoal::Coconut; }
    void PlayExplodeAudio() override;
    void PlayOnExplodeStartedAnimation() override;
    void AfterPoolInit() override;

protected:
    void ShowLayer() override;
    void TransformToLayer() override;

private:
    SpriteAnim* FindShellAnimator() const;

    Ref<SceneObject> ExplodeAnimator;
};

}  // namespace kw

#pragma once

#include "engine/scene/Component.h"
#include "playscene/effects/SheetFrames.h"

namespace kw {

// Plays the sprite sheet of its object's renderer. Fields: mLoopType, mInterval, mSpecifyFrame.
class ParticleKFAnimation : public Component {
    KW_TYPE(ParticleKFAnimation, Component);

protected:
    void OnCreate() override;
    void OnEnable() override { Update(); }
    void Update() override;

private:
    SheetFrames::LoopType mLoopType = SheetFrames::LoopType::Once;
    float mInterval = 0.5f;
    int mSpecifyFrame = 0;

    Ref<Renderer> mRenderer;
    SheetFrames mFrames;
};

}  // namespace kw

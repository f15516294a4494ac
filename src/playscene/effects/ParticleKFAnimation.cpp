/*
 * Steps a sheet animation on the object's own renderer, once per update and once on enabling, so a
 * frame that fell due while disabled shows at once.
 */
#include "playscene/effects/ParticleKFAnimation.h"

#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"

namespace kw {

KW_DEFINE_TYPE(ParticleKFAnimation) {
    type.Field("mLoopType", &ParticleKFAnimation::mLoopType);
    type.Field("mInterval", &ParticleKFAnimation::mInterval);
    type.Field("mSpecifyFrame", &ParticleKFAnimation::mSpecifyFrame);
}

void ParticleKFAnimation::OnCreate() {
    Renderer* renderer = Owner().GetComponent<Renderer>();
    // Remembered only after a successful setup; otherwise Update stays idle.
    if (renderer &&
        mFrames.SetUp(*this, "[ParticleKFAnimation]检测到非法Shader!", *renderer, mLoopType, mInterval, mSpecifyFrame))
        mRenderer = renderer;
}

void ParticleKFAnimation::Update() {
    if (mRenderer) mFrames.Step(*mRenderer->OwnMaterial());
}

}  // namespace kw

/*
 * Records where the object has been, newest first, and drops what is older than the lifetime; the
 * base class draws the points as a band.
 */
#include "engine/render/effects/TrailRenderer.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"

namespace kw {

KW_DEFINE_TYPE(TrailRenderer) {
    type.Field("lifetime", &TrailRenderer::mLifetime);
}

void TrailRenderer::Clear() {
    mPoints.clear();
    mTimes.clear();
}

void TrailRenderer::OnDisable() {
    RibbonRenderer::OnDisable();
    Clear();
}

void TrailRenderer::LateUpdate() {
    const double now = Time::Now();
    const Vec3 position = Owner().Position();
    if (mPoints.empty() || mPoints.front() != position) {
        mPoints.insert(mPoints.begin(), position);
        mTimes.insert(mTimes.begin(), now);
    }
    // While the object rests, its point stays fresh and begins to age when the object leaves.
    mTimes.front() = now;
    while (mTimes.size() > 1 && now - mTimes.back() > mLifetime) {
        mPoints.pop_back();
        mTimes.pop_back();
    }
}

}  // namespace kw

#pragma once

#include <span>
#include <vector>

#include "engine/render/effects/RibbonRenderer.h"

namespace kw {

// A band from its object back along the way that it has lately come. Disabling it clears it.
class TrailRenderer : public RibbonRenderer {
    KW_TYPE(TrailRenderer, RibbonRenderer);

public:
    // The trail begins anew wherever the object is at this frame's late update.
    void Clear();

    // In the world, newest first.
    std::span<const Vec3> Points() const { return mPoints; }

protected:
    void OnDisable() override;
    void LateUpdate() override;
    void Submit(DrawList& list) override { SubmitRibbon(list, mPoints); }

private:
    float mLifetime = 0.3f;
    std::vector<Vec3> mPoints;
    std::vector<double> mTimes;  // when the object was last at each point
};

}  // namespace kw

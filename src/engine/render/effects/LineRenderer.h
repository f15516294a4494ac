#pragma once

#include <span>
#include <vector>

#include "engine/render/effects/RibbonRenderer.h"

namespace kw {

// A band through given points of the world.
class LineRenderer : public RibbonRenderer {
    KW_TYPE(LineRenderer, RibbonRenderer);

public:
    std::span<const Vec3> Points() const { return mPoints; }
    void SetPoints(std::span<const Vec3> points) { mPoints.assign(points.begin(), points.end()); }

protected:
    void Submit(DrawList& list) override { SubmitRibbon(list, mPoints); }

private:
    std::vector<Vec3> mPoints;
};

}  // namespace kw

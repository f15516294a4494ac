#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tweens.h"

namespace kw {

// A way through points, measured so that it can be travelled at an even pace.
class Route {
public:
    // Needs at least one point.
    Route(std::vector<Vec3> points, PathType type);

    float Length() const { return mDistances.back(); }

    // The point at that fraction of the length; it stays on the route.
    Vec3 PointAt(float fraction) const;

private:
    // `place` is 0 at the first point, 1 at the second and so on.
    Vec3 Interpolate(float place) const;

    std::vector<Vec3> mPoints;
    PathType mType;
    std::vector<float> mDistances;  // from the start to each subdivision
};

}  // namespace kw

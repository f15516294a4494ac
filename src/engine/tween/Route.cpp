/*
 * Samples the way once into a table of running distances, then looks up a travelled distance there
 * to find the place between points. Lengths are those of the straight pieces between samples.
 */
#include "engine/tween/Route.h"

#include <algorithm>
#include <utility>

#include "engine/tween/Curve.h"

namespace kw {
namespace {

constexpr int kSubdivisions = 10;  // of the stretch between two points

}  // namespace

Route::Route(std::vector<Vec3> points, PathType type) : mPoints(std::move(points)), mType(type), mDistances{0} {
    // One point gives no steps and a length of 0, so PointAt returns that point without
    // interpolating.
    const int steps = (static_cast<int>(mPoints.size()) - 1) * kSubdivisions;
    Vec3 last = mPoints.front();
    for (int step = 1; step <= steps; ++step) {
        const Vec3 point = Interpolate(static_cast<float>(step) / kSubdivisions);
        mDistances.push_back(mDistances.back() + glm::distance(std::exchange(last, point), point));
    }
}

Vec3 Route::PointAt(float fraction) const {
    const float distance = Clamp01(fraction) * Length();
    // The first entry strictly beyond `distance`, so coinciding points never cause a division by
    // zero. With entries 0, 1 and 3, distance 2 gives 1.5 steps.
    const auto next = std::ranges::upper_bound(mDistances, distance);
    if (next == mDistances.end()) return mPoints.back();
    const auto last = next - 1;
    const float steps = static_cast<float>(last - mDistances.begin()) + (distance - *last) / (*next - *last);
    return Interpolate(steps / kSubdivisions);
}

Vec3 Route::Interpolate(float place) const {
    // Keeps the last point on the last stretch, with t = 1; there must be two points.
    const std::size_t stretch = std::min(static_cast<std::size_t>(place), mPoints.size() - 2);
    const float t = place - static_cast<float>(stretch);
    const Vec3 from = mPoints[stretch];
    const Vec3 to = mPoints[stretch + 1];
    if (mType == PathType::Straight) return Lerp(from, to, t);

    // The tangent at a point is parallel to the line through its neighbours; at an end it follows the stretch.
    const Vec3 chord = to - from;
    const Vec3 leaving = stretch > 0 ? (to - mPoints[stretch - 1]) / 2.f : chord;
    const Vec3 arriving = stretch + 2 < mPoints.size() ? (mPoints[stretch + 2] - from) / 2.f : chord;
    return Hermite(from, leaving, to, arriving, t);
}

}  // namespace kw

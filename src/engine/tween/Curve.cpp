/*
 * Interpolates between the two keys around a time, which needs the keys sorted once on
 * construction.
 */
#include "engine/tween/Curve.h"

#include <algorithm>
#include <utility>

namespace kw {

Curve::Curve(std::vector<Key> keys) : mKeys(std::move(keys)) {
    std::ranges::stable_sort(mKeys, {}, &Key::time);
}

float Curve::Evaluate(float time) const {
    if (mKeys.empty()) return time;
    // The first key strictly later than `time`, so the span below is never zero, even when keys
    // share a time.
    const auto next = std::ranges::upper_bound(mKeys, time, {}, &Key::time);
    if (next == mKeys.begin()) return mKeys.front().value;
    if (next == mKeys.end()) return mKeys.back().value;

    const Key& last = next[-1];
    const float span = next->time - last.time;
    return Hermite(last.value, last.outTangent * span, next->value, next->inTangent * span, (time - last.time) / span);
}

}  // namespace kw

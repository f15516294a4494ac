#pragma once

#include <vector>

namespace kw {

// The cubic from `from` (t = 0) to `to` (t = 1) that has the given tangents there.
template <class T>
T Hermite(const T& from, const T& leaving, const T& to, const T& arriving, float t) {
    return from + (to - from) * (t * t * (3 - 2 * t)) + (leaving * (1 - t) - arriving * t) * (t * (1 - t));
}

// A function of time that runs smoothly through its keys and is level beyond them. Without keys it is the identity.
class Curve {
public:
    // Tangents are slopes: value per unit of time.
    struct Key {
        float time = 0;
        float value = 0;
        float inTangent = 0;
        float outTangent = 0;
    };

    Curve() = default;
    explicit Curve(std::vector<Key> keys);

    float Evaluate(float time) const;

private:
    std::vector<Key> mKeys;
};

}  // namespace kw

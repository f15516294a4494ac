#pragma once

#include <vector>

namespace kw {

class FieldSource;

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

// A list of [time, value, in-tangent, out-tangent].
void ReadField(const FieldSource& source, Curve& curve);

}  // namespace kw

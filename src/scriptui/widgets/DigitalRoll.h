#pragma once

#include "engine/scene/Component.h"

namespace kw {

// Rolls the number in its object's label up from 0, grouped in thousands.
class DigitalRoll : public Component {
    KW_TYPE(DigitalRoll, Component);

public:
    // Replaces a roll that is under way.
    void ResetToBeginning(float num, float animationTime);

private:
    void DOSetterRoll(float value);
};

}  // namespace kw

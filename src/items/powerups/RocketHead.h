#pragma once

#include <optional>

#include "board/Direction.h"
#include "board/blocks/Sorting.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace kw {

class TimedWork;

// One flying half of a rocket: the sprite on its object and the children "BODY", "RocketTrail", "LightTr" and
// "SmokeTrail", any of which may be missing. Field: mDirection.
class RocketHead : public Component {
    KW_TYPE(RocketHead, Component);

public:
    // Back where the template has it, with no trail showing.
    void Rest();
    void Ignite(TimedWork& work);
    void FadeTrails(TimedWork& work, float alpha, float seconds);
    void Sort(Sorting sorting);

    Direction mDirection = Direction::Right;

private:
    std::optional<Vec3> mRestPosition;
};

}  // namespace kw

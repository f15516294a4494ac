#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace kw {

// Flies the earned stars, its children "STAR-1" to "STAR-3", to `FallToTarget`. Each landing raises
// "KITEWAVE_FLUSH_STARGAIN" with the number of stars that have landed.
class WonStarGainAnimation : public Component {
    KW_TYPE(WonStarGainAnimation, Component);

public:
    void PlayAnimation(int num);

protected:
    void OnCreate() override { FindStars(); }
    void OnDisable() override { mFlights.Kill(); }

private:
    struct Star {
        Ref<SceneObject> object;
        Vec3 position;
        Vec3 scale;
    };

    void FindStars();

    Ref<SceneObject> FallToTarget;
    std::vector<Star> mStars;
    Sequence mFlights;
};

}  // namespace kw

#pragma once

#include <string_view>

#include "engine/core/Math.h"

namespace kw {

class SpriteAnim;

// A sprite clip that an obstacle plays once where it was hit, and that then fades out.
struct HitClip {
    // How far such a clip is drawn in front of its item.
    static constexpr int kLift = 500;

    // Shows nothing until the next Play.
    static void Hide(SpriteAnim& animator);
    void Play(SpriteAnim& animator, Color color = kWhite) const;

    std::string_view name;
    float speed;
    float secondsUntilFade;
};

}  // namespace kw

#pragma once

#include <string_view>

#include "board/blocks/Sorting.h"
#include "engine/core/Math.h"

namespace kw {

class SpriteAnim;

// A sprite clip that an obstacle plays once where it was hit, and that then fades out.
struct HitClip {
    // Shows nothing until the next Play.
    static void Hide(SpriteAnim& animator);
    void Play(SpriteAnim& animator, Color color = kWhite) const;
    void PlayInFrontOf(Sorting item, SpriteAnim& animator, Color color = kWhite) const;

    std::string_view name;
    float speed;
    float secondsUntilFade;
    // Then the fade waits as long as the clip that is showing lasts, and `secondsUntilFade` only while none has loaded.
    bool fadesAfterClip = false;
};

}  // namespace kw

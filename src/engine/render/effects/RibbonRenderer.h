#pragma once

#include <memory>
#include <span>

#include "engine/animation/Keyframes.h"
#include "engine/render/effects/EffectRenderer.h"

namespace kw {

class Sprite;

// Base of the renderers that draw a flat band through points of the world, with their sprite, or else their material's
// texture, stretched along it. docs/content.md describes the fields.
class RibbonRenderer : public EffectRenderer {
    KW_TYPE(RibbonRenderer, EffectRenderer);

public:
    void SetWidthMultiplier(float multiplier) { mWidthMultiplier = multiplier; }

protected:
    void SubmitRibbon(DrawList& list, std::span<const Vec3> points) const;

private:
    std::shared_ptr<Sprite> mSprite;
    Keyframes<float> mWidth{1};
    Keyframes<Color> mColor;
    float mWidthMultiplier = 1;
};

}  // namespace kw

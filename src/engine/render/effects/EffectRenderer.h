#pragma once

#include <optional>

#include "engine/render/Renderer.h"

namespace kw {

// Base of the renderers that make their own geometry. Their lengths are in the object's local units, unless the field
// `unit` gives them a fixed size in the world: pooled effects are played under parents of any scale.
class EffectRenderer : public Renderer {
    KW_TYPE(EffectRenderer, Renderer);

protected:
    // From the effect's lengths, around its object, to the world.
    Affine EffectToWorld() const;

private:
    std::optional<float> mUnit;
};

}  // namespace kw

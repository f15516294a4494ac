/*
 * Gives effects their transform: the object's full one, or its position and rotation with mUnit as
 * the scale.
 */
#include "engine/render/effects/EffectRenderer.h"

#include "engine/scene/SceneObject.h"

namespace kw {

KW_DEFINE_TYPE(EffectRenderer) {
    type.Field("unit", &EffectRenderer::mUnit);
}

Affine EffectRenderer::EffectToWorld() const {
    const SceneObject& object = Owner();
    return mUnit ? Affine::From(object.Position(), object.Rotation(), Vec3(*mUnit)) : object.LocalToWorld();
}

}  // namespace kw

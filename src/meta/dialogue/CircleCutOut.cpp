/*
 * Hands the shade's material the hole's centre and radii through a render callback.
 */
#include "meta/dialogue/CircleCutOut.h"

#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Widget.h"

namespace kw {

KW_DEFINE_TYPE(CircleCutOut) {
    type.Field("mShade", &CircleCutOut::mShade);
    type.Field("mRadius", &CircleCutOut::mRadius);
}

void CircleCutOut::OnCreate() {
    if (mShade) mShade->AddRenderCallback(this, [this](Material& material) { PlaceHole(material); });
}

void CircleCutOut::PlaceHole(Material& material) const {
    const Vec2 size = mShade->Size();
    const Vec2 centre = Vec2(mShade->Owner().InverseTransformPoint(Owner().Position())) / size + mShade->PivotOffset();
    // Dividing by the size keeps the hole round: radius 50 on a 400 by 200 widget gives 0.125 and
    // 0.25. While inactive, the radii are zero.
    const Vec2 radii = IsActiveAndEnabled() ? mRadius / size : Vec2(0);
    material.SetColor("_Hole", {centre.x, centre.y, radii.x, radii.y});
}

}  // namespace kw

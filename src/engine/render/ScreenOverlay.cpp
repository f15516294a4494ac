/*
 * Keeps a list of the enabled overlays, in the order they were enabled, and turns each into one
 * quad.
 */
#include "engine/render/ScreenOverlay.h"

#include <vector>

#include "engine/render/DrawList.h"

namespace kw {
namespace {

std::vector<ScreenOverlay*> gOverlays;

}  // namespace

KW_DEFINE_TYPE(ScreenOverlay) {
    type.Field("texture", &ScreenOverlay::texture);
    type.Field("color", &ScreenOverlay::color);
}

void ScreenOverlay::SubmitAll(DrawList& list) {
    for (const ScreenOverlay* overlay : gOverlays) {
        if (overlay->color.a <= 0) continue;
        // Corners from -1 to 1 cover the whole of clip space, so no camera or screen size is
        // needed.
        list.AddQuads({.texture = overlay->texture.get()}, {}, 1).front() =
            MakeQuad({}, {Vec2(-1), Vec2(1)}, {Vec2(0), Vec2(1)}, ToRgba8(overlay->color));
    }
}

void ScreenOverlay::OnEnable() {
    gOverlays.push_back(this);
}

void ScreenOverlay::OnDisable() {
    std::erase(gOverlays, this);
}

}  // namespace kw

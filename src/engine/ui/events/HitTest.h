#pragma once

#include <optional>

#include "engine/ui/events/UiCamera.h"

namespace kw {

// What `UiCamera::Raycast` finds through one camera.
std::optional<UiCamera::Hit> HitTest(Camera& camera, Vec2 screenPoint);

}  // namespace kw

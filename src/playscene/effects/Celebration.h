#pragma once

#include "engine/core/Math.h"

// One burst of stars serves the board and the dialogs. Positions are in the world.
namespace kw::Celebration {

// For a combo that has formed and a power-up that is carried in. Dialogs cover it.
void PlayOnBoard(Vec3 position, float seconds);
// For a star that has landed.
void PlayOnDialog(Vec3 position);

}  // namespace kw::Celebration

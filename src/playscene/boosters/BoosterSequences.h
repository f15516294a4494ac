#pragma once

#include "board/BlockSpace.h"
#include "engine/core/Routine.h"

namespace kw {

class SceneObject;

struct BoosterUse {
    CellRef cell;
    // The parent of what flies over the board.
    Ref<SceneObject> bar;
    Vec3 buttonPosition;
};

// What each booster does to a board that the bar holds still. However one of these ends, its visual is back in the
// pool and hits no more. Without its visual, a booster hits nothing.
namespace BoosterSequences {

// Hits the cell.
Routine UseHammer(BoosterUse use);
// Hits the cell's column, from the bottom up.
Routine UseYoyoAnvil(BoosterUse use);
// Hits the cell's row, from the left.
Routine UseRayGun(BoosterUse use);
// Turns the cube into a wind ball of its colour, and fires that.
Routine UsePinataYoyo(BoosterUse use);

}  // namespace BoosterSequences
}  // namespace kw

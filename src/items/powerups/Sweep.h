#pragma once

#include <functional>

#include "board/BlockSpace.h"
#include "engine/tween/Tween.h"
#include "items/powerups/SpecialItem.h"

// The flight of a rocket's head or a lawnmower along a row or a column.
namespace kw::Sweep {

// The pauses before the flight and after it.
inline constexpr float kWindUpSeconds = 0.1f;
inline constexpr float kAfterglowSeconds = 0.12f;
inline constexpr HitScoring kScoring{.vanished = HitScoring::Vanished::Always};

using Hit = std::function<void(BlockSpace&)>;

// Lays a flight on the timeline, from time 0: `head` leaves `origin` towards Left, Right, Up or Down, hits each cell
// as it arrives there and flies on to the edge of the screen. Returns the time at which it is one cell past the grid.
float AddFlight(const Sequence& timeline, SceneObject& head, BlockSpace& origin, Direction direction, const Hit& hit);

// Closes it to falls. A column outside the grid gives no holds.
BusyHolds CloseColumn(const BlockSpaceGrid& grid, int x);
// The line that crosses the flight: the origin's column for a horizontal one, its row for a vertical one.
BusyHolds CloseCrossingLine(const BlockSpace& origin, bool horizontal);

}  // namespace kw::Sweep

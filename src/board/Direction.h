#pragma once

namespace kw {

// Where one cell lies as seen from another.
enum class Direction { None, Up, Down, LeftUp, Left, LeftDown, RightUp, Right, RightDown };

}  // namespace kw

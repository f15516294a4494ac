#pragma once

namespace kw {

// What the next tap on the board does: play a move, or use the armed booster.
enum class UserTouchState { Normal, YoyoBooster, RotorBooster, PinataBooster, Hammer2DBooster };

}  // namespace kw

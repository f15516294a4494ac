#pragma once

// The components whose `Update` must come before all others, in this order: each reads what those before it did in
// the same frame.
namespace kw::UpdateOrder {

inline constexpr int kTouch = -50;
inline constexpr int kFallMotion = -40;
inline constexpr int kFloorPoll = -30;
inline constexpr int kGravity = -20;
inline constexpr int kHints = -10;

}  // namespace kw::UpdateOrder

#pragma once

namespace kw {

// The four boosters and the three carry-in items, under the numbers that scripts and tables use.
enum class InventoryItemType { YoyoBall = 21001, RayGun, Pinata, Hammer, Bomb, Rocket, WindBall };

}  // namespace kw

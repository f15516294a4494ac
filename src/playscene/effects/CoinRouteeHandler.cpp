/*
 * Looks up a shape number in a table of prefab paths and spawns that prefab from the pool.
 */
#include "playscene/effects/CoinRouteeHandler.h"

#include <array>

#include "resources/pools/PrefabPoolExtensions.h"

namespace kw::CoinRouteeHandler {
namespace {

// The position is the shape number, so a new entry belongs at the end; elsewhere it would renumber
// those after it.
constexpr std::array ShapeUri{
    "addons/cookies/GoldShape",     "addons/cookies/BombShape",   "addons/cookies/RocketShape",
    "addons/cookies/WindBallShape", "addons/cookies/HammerShape", "addons/cookies/RayGunShape",
    "addons/cookies/PinataShape",   "addons/cookies/YoyoShape",
};

}  // namespace

SceneObject* CreateShape(SceneObject* parent, int shape) {
    if (shape < 0 || shape >= std::ssize(ShapeUri)) return nullptr;
    return PrefabPoolExtensions::SpawnSceneObject(parent, ShapeUri[shape]);
}

}  // namespace kw::CoinRouteeHandler

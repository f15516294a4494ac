#pragma once

namespace kw {

class SceneObject;

namespace CoinRouteeHandler {

// A pooled picture of a reward, for the caller to fly across the screen and return. Shapes 0 to 7 are gold, bomb,
// rocket, wind ball, hammer, ray gun, pinata and yoyo. Null for any other, and when the pool has none.
SceneObject* CreateShape(SceneObject* parent, int shape);

}  // namespace CoinRouteeHandler
}  // namespace kw

#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace kw {

class SpriteRenderer;

// The pooled piece of ice that slides from a spreading item into the cell that it takes. Field: SpreadingSprite.
class IceAnimatorWaiter : public Component {
    KW_TYPE(IceAnimatorWaiter, Component);

public:
    // To a world position, in front of the board at that sorting order. Returning the piece kills the move.
    Tween Move(Vec3 end, int displaySortNo);

protected:
    void OnDisable() override { mMove.Kill(); }

private:
    Ref<SpriteRenderer> SpreadingSprite;
    Tween mMove;
};

}  // namespace kw

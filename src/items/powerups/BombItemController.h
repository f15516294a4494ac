#pragma once

#include "board/blocks/Sorting.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace kw {

// The swinging part of a bomb: the children "SpriteRenderer", "Badge", "TopBase", "TopBase/Rope" and "BombSparks",
// any of which may be missing.
class BombItemController : public Component {
    KW_TYPE(BombItemController, Component);

public:
    void PlayAnimation();
    void Sort(Sorting sorting);

protected:
    void OnDisable() override { StopSwing(); }

private:
    void StopSwing();

    Tween mSwing;
};

}  // namespace kw

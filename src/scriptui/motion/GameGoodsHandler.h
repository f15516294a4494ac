#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace kw {

// While it is enabled, bobs a goods icon between where it was created and one fixed point of its parent.
class GameGoodsHandler : public Component {
    KW_TYPE(GameGoodsHandler, Component);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override { ResetOriginal(); }

private:
    void ResetOriginal();

    Vec3 mOriginPosition;
};

}  // namespace kw

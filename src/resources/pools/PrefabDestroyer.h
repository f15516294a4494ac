#pragma once

#include "engine/scene/Component.h"

namespace kw {

// Belongs on every pooled template: it tells the pool when an instance is destroyed from outside, and makes giving an
// instance back twice harmless.
class PrefabDestroyer : public Component {
    KW_TYPE(PrefabDestroyer, Component);

public:
    bool mIsDestroy = false;  // while the instance is parked

protected:
    void OnEnable() override { mIsDestroy = false; }
    void OnDestroy() override;
};

}  // namespace kw

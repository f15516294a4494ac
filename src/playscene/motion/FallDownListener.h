#pragma once

#include "engine/scene/Component.h"

namespace kw {

// A component on an item's object that hears of the item's falls.
class FallDownListener : public Component {
    KW_TYPE(FallDownListener, Component);

public:
    virtual void StartFall() = 0;
    // In world units a second; negative when it is another item that has landed on this one.
    virtual void EndFall(float crashSpeed) = 0;
};

}  // namespace kw

#pragma once

#include "engine/scene/Component.h"

namespace kw {

// Scales the top bar to the width of the screen, which must have been measured before the bar is created.
class TopBarController : public Component {
    KW_TYPE(TopBarController, Component);

public:
    void Prepare();

    float CurrentScale = 1;

protected:
    void OnCreate() override { Prepare(); }
};

}  // namespace kw

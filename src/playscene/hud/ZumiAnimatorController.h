#pragma once

#include "engine/scene/Component.h"

namespace kw {

// The mascot beside the board.
class ZumiAnimatorController : public Component {
    KW_TYPE(ZumiAnimatorController, Component);

public:
    void ResetIfLevelLoaded();
    void ResetToIdle();
    // Once in a level.
    void DoWin();
};

}  // namespace kw

#pragma once

#include "engine/scene/Component.h"

namespace kw {

// Measures the free area of the play screen and centres the board in it.
class CrossBoardUi : public Component {
    KW_TYPE(CrossBoardUi, Component);

public:
    // The world height from which new items fall.
    float mFallPointY = 1;
};

}  // namespace kw

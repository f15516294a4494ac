#pragma once

#include "engine/scene/Component.h"

namespace kw {

// The score bar with its three stars.
class BoardProgressCtrl : public Component {
    KW_TYPE(BoardProgressCtrl, Component);

public:
    // The current board's score has grown.
    void OnRaiseScore();
};

}  // namespace kw

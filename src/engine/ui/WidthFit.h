#pragma once

#include "engine/scene/Component.h"

namespace kw {

// Scales its object down, about its own position, on a screen narrower than `width` of its parent's units, so that
// what is that wide shows whole; on a wider screen its scale is 1. The object stays where it is.
class WidthFit : public Component {
    KW_TYPE(WidthFit, Component);

protected:
    void Start() override;

private:
    float mWidth = 0;
};

}  // namespace kw

#pragma once

#include "engine/scene/Component.h"

namespace kw {

// Scales its object so that `ActiveHeight` local units, the UI pixels, span a view of half-height 1. It gives the
// object a panel when it has none.
class UiRoot : public Component {
    KW_TYPE(UiRoot, Component);

public:
    int ActiveHeight() const { return mHeight; }

protected:
    void OnCreate() override;

private:
    int mHeight = 1280;
    int mMinWidth = 0;  // on a screen that would be narrower, the height grows instead
};

}  // namespace kw

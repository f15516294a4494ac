#pragma once

#include "engine/scene/Component.h"
#include "scriptui/scroll/KeshUIScrollEndless.h"

namespace kw {

// Beside a pager, derives its spacing from the screen and the size that a page was designed for.
class IScrollReferenceSizer : public Component {
    KW_TYPE(IScrollReferenceSizer, Component);

public:
    int Calculate(KeshUIScrollEndless::Side side) const;

private:
    int ReferenceWidth = 2;
    int ReferenceHeight = 1280;
};

}  // namespace kw

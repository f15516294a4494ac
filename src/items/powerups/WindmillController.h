#pragma once

#include <string_view>

#include "board/blocks/Sorting.h"
#include "engine/scene/Component.h"

namespace kw {

// The turning part of a wind ball: the animator on its object and the children "Center/Back", "Center/Wing" and
// "Center/Front", any of which may be missing.
class WindmillController : public Component {
    KW_TYPE(WindmillController, Component);

public:
    void PlayIdleAnimation() { Play("idle"); }
    void PlayActiveAnimation() { Play("active"); }
    void PlayExplodeAnimation() { Play("explode"); }
    void Sort(Sorting sorting);

private:
    void Play(std::string_view state);
};

}  // namespace kw

#pragma once

#include <memory>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/scene/Component.h"

namespace kw {

// The clips that belong to an object without a controller, one of them its default. Fields are named like the members.
class ClipSet : public Component {
    KW_TYPE(ClipSet, Component);

public:
    // Replaces a clip of the same name.
    void AddClip(std::shared_ptr<AnimationClip> clip);

    std::shared_ptr<AnimationClip> defaultClip;
    std::vector<std::shared_ptr<AnimationClip>> clips;
};

}  // namespace kw

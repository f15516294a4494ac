#pragma once

#include <cstdint>

#include "engine/scene/Component.h"

namespace kw {

// Once the screen is measured, sizes the picture on its object to the span between two markers, which it then hides.
class PhotoFill : public Component {
    KW_TYPE(PhotoFill, Component);

public:
    enum class Scaling : std::uint8_t {
        None,
        Landscape,         // at least as wide as the span
        Portrait,          // at least as high as the span
        PortraitFit,       // as wide as the span, in proportion
        PortraitFitShort,  // covers the span, in proportion
    };

    void DoSticker();

protected:
    void OnCreate() override;

private:
    bool IsTablet() const;
    glm::ivec2 FittedSize(glm::ivec2 natural, glm::ivec2 span) const;

    Ref<SceneObject> Container;
    Ref<SceneObject> topPosition;
    Ref<SceneObject> bottomPosition;
    Scaling scalingInt = Scaling::None;
};

}  // namespace kw

#pragma once

#include <memory>

#include "engine/scene/Component.h"

namespace kw {

class DrawList;
class Texture;

// An image stretched over the whole screen, above all that cameras draw, and also while there is no camera.
class ScreenOverlay : public Component {
    KW_TYPE(ScreenOverlay, Component);

public:
    // Adds the enabled overlays, in clip coordinates.
    static void SubmitAll(DrawList& list);

    std::shared_ptr<Texture> texture;  // null: white
    Color color;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace kw

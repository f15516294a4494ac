#pragma once

#include "engine/scene/Component.h"

namespace kw {

// The root of a scene's menus, on the object of the UI root. It gives the frame registry its canvas and camera, and
// empties the registry both when it is created and when it is destroyed.
class GlueScreen : public Component {
    KW_TYPE(GlueScreen, Component);

public:
    // In this start mode a root opens the frame "Backstage.glue" and raises "SCENE_ACCOUNT_LOGIN".
    static constexpr int kNormalStart = 11000;

    // The start mode of the next root.
    static inline int glue_conf_s = kNormalStart;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    Routine OpenRootFrame();

    // That of the current root.
    static inline int glue_conf = 1;
};

}  // namespace kw

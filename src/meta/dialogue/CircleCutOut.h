#pragma once

#include "engine/scene/Component.h"

namespace kw {

class Material;
class Widget;

// While active, opens a round hole around its own object in a widget whose shader is "Effects/CutOut".
// Fields: mShade, that widget; mRadius, in the widget's units.
class CircleCutOut : public Component {
    KW_TYPE(CircleCutOut, Component);

protected:
    void OnCreate() override;

private:
    void PlaceHole(Material& material) const;

    Ref<Widget> mShade;
    float mRadius = 0;
};

}  // namespace kw

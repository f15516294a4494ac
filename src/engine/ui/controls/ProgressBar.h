#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/events/Callbacks.h"
#include "engine/ui/events/WidgetEvents.h"

namespace kw {

class ImageWidget;

// Shows a value from 0 to 1, left to right: a filled picture is cut off there and any other is squeezed up to there.
class ProgressBar : public Component {
    KW_TYPE(ProgressBar, Component);

public:
    float Value() const { return mValue; }
    // Clamps it, and runs `onChange` when it is another.
    void SetValue(float value);

    Callbacks onChange;

protected:
    void OnCreate() override { Show(); }

    ImageWidget* Fill() const { return mFill.Get(); }

private:
    void Show();

    float mValue = 0;
    Ref<ImageWidget> mFill;
    Ref<SceneObject> mThumb;  // a sibling of the fill, which rides on its end
};

// A progress bar that follows the pointer that presses its collider.
class Slider : public ProgressBar, public WidgetEvents {
    KW_TYPE(Slider, ProgressBar);

public:
    void OnPress(bool pressed) override;
    void OnDrag(Vec2 /*delta*/) override { FollowTouch(); }

private:
    void FollowTouch();
};

}  // namespace kw

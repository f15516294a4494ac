#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/events/Callbacks.h"

namespace kw {

// Sits on a full-screen container. When it starts it measures the screen in UI pixels and runs two lists of callbacks,
// with which other stickers fit their objects to it.
class StretchedSticker : public Component {
    KW_TYPE(StretchedSticker, Component);

public:
    // The sticker of a container that may be missing.
    static StretchedSticker* Of(const SceneObject* container);

    bool GetIsStarted() const { return mStarted; }
    // 2 by 2 until it has started.
    Vec2 RawSize() const { return mRawSize; }

    // The second list runs after the first. Followers pass `runOnlyOnce` as `oneShot`.
    template <class T>
    void AddOnStretched(T& owner, void (T::*method)(), bool oneShot) {
        mEventOnStretched.Add(owner, method, oneShot);
    }
    template <class T>
    void AddOnAfterStretched(T& owner, void (T::*method)(), bool oneShot) {
        mEventOnAfterStretched.Add(owner, method, oneShot);
    }

    // Only while this is set does a resized screen get measured again, for the callbacks that are not one-shot.
    bool runOnlyOnce = true;

protected:
    void OnCreate() override;
    void Start() override;

private:
    void DoStretched();

    Vec2 mBorderPadding;
    Callbacks mEventOnStretched;
    Callbacks mEventOnAfterStretched;
    glm::ivec2 mRawSize{2};
    bool mStarted = false;
};

// Base of the stickers that fit their own object to the measured container, which their field "widgetContainer" names.
// A subclass calls one of the two `Follow` methods from `OnCreate`.
class FollowerSticker : public Component {
    KW_TYPE(FollowerSticker, Component);

public:
    // Does nothing without a container that has a sticker.
    void DoSticker();

protected:
    // Fits at once when the container has been measured, and else with its first list.
    void FollowStretched();
    // Fits with the second list of the next measurement.
    void FollowAfterStretched();
    // The container is the sticker's object.
    virtual void Fit(StretchedSticker& sticker) = 0;

    Ref<SceneObject> mWidgetContainer;
};

}  // namespace kw

/*
 * Measures the screen in UI units and tells the followers in two rounds. StretchedSticker stores
 * the size before it runs either event, so Fit can read it at once. FollowerSticker finds the
 * measuring component on its container and hooks DoSticker to one of the two events.
 */
#include "scriptui/layout/StretchedSticker.h"

#include "engine/device/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRoot.h"

namespace kw {

KW_DEFINE_TYPE(StretchedSticker) {
    type.Field("borderPadding", &StretchedSticker::mBorderPadding);
    type.Field("runOnlyOnce", &StretchedSticker::runOnlyOnce);
}

StretchedSticker* StretchedSticker::Of(const SceneObject* container) {
    return container ? container->GetComponent<StretchedSticker>() : nullptr;
}

void StretchedSticker::OnCreate() {
    Screen::Resized().Subscribe(this, [this] {
        // A resize before Start needs no run, as Start will measure the new size.
        if (mStarted && runOnlyOnce) DoStretched();
    });
}

void StretchedSticker::Start() {
    // Set before the run, so a follower that calls FollowStretched during it fits at once instead
    // of registering.
    mStarted = true;
    DoStretched();
}

void StretchedSticker::DoStretched() {
    glm::dvec2 size = Screen::Size();
    // A screen of 1080 by 1920 pixels under a root of active height 640 measures 360 by 640.
    // Without a root the size stays in pixels.
    const UiRoot* root = Owner().GetComponentInParent<UiRoot>();
    // Multiplying first keeps a whole result whole, which matters to the rounding down.
    if (root && size.y > 1) size = size * static_cast<double>(root->ActiveHeight()) / size.y;
    mRawSize = {FloorToInt(size.x - mBorderPadding.x), FloorToInt(size.y - mBorderPadding.y)};

    mEventOnStretched.Run();
    // Comes second so that its listeners can rely on what the first round has placed, such as
    // pinned markers.
    mEventOnAfterStretched.Run();
    if (runOnlyOnce) SetEnabled(false);
}

KW_DEFINE_TYPE(FollowerSticker) {
    type.Field("widgetContainer", &FollowerSticker::mWidgetContainer);
}

void FollowerSticker::DoSticker() {
    // Looked up anew at each call; a container that is gone or has no StretchedSticker makes this
    // do nothing.
    if (StretchedSticker* sticker = StretchedSticker::Of(mWidgetContainer.Get())) Fit(*sticker);
}

void FollowerSticker::FollowStretched() {
    StretchedSticker* sticker = StretchedSticker::Of(mWidgetContainer.Get());
    if (!sticker) return;
    if (sticker->GetIsStarted()) {
        Fit(*sticker);
    } else {
        sticker->AddOnStretched(*this, &FollowerSticker::DoSticker, sticker->runOnlyOnce);
    }
}

void FollowerSticker::FollowAfterStretched() {
    if (StretchedSticker* sticker = StretchedSticker::Of(mWidgetContainer.Get())) {
        sticker->AddOnAfterStretched(*this, &FollowerSticker::DoSticker, sticker->runOnlyOnce);
    }
}

}  // namespace kw

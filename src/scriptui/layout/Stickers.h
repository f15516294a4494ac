#pragma once

#include "scriptui/layout/StretchedSticker.h"

namespace kw {

// Pins its object to a side or a corner of the container, inside the device's safe area. The container's area is
// taken in its parent's space, so the object is meant to be its sibling, or the child of one at the origin.
class DelegateSticker : public FollowerSticker {
    KW_TYPE(DelegateSticker, FollowerSticker);

public:
    enum class Side { None, Top, Bottom, Left, Right, Center, TopLeft, TopRight, BottomLeft, BottomRight };

protected:
    void OnCreate() override { FollowStretched(); }
    void Fit(StretchedSticker& sticker) override;

private:
    bool mApplySafeArea = true;
    Side mSide = Side::None;
    Vec2 mBorderPadding;
};

// Makes its object's widget, and if asked its box collider, a little larger than the container.
class ResizeBoxSticker : public FollowerSticker {
    KW_TYPE(ResizeBoxSticker, FollowerSticker);

protected:
    void OnCreate() override { FollowStretched(); }
    void Fit(StretchedSticker& sticker) override;

private:
    bool mAutoResizeBoxCollider = false;
    Vec2 mBorderPadding;
};

// Moves its object onto a marker once the marker has been pinned, and hides the marker.
class PhotoTack : public FollowerSticker {
    KW_TYPE(PhotoTack, FollowerSticker);

public:
    enum class Tacking { None, Horizontal, Vertical, Nail };

protected:
    void OnCreate() override { FollowAfterStretched(); }
    void Fit(StretchedSticker& sticker) override;

private:
    Ref<SceneObject> mTackPosition;
    Tacking mTacking = Tacking::None;
};

}  // namespace kw

#pragma once

#include "scriptui/layout/StretchedSticker.h"

namespace kw {

class BoxCollider;
class Widget;

// The parts of a menu's scroll frame. It is also how scripts find the frame's content.
class KeshSVSettings : public Component {
    KW_TYPE(KeshSVSettings, Component);

public:
    Ref<SceneObject> TopSticker;  // goes to the middle of the frame
    Ref<Widget> TabBarIn;         // a thin line along the frame
    Ref<SceneObject> tabGo;       // the content, on or under its scroll view
    Ref<BoxCollider> dragInst;    // the area that takes drags
};

// Once the screen is measured, fits the scroll frame of the `KeshSVSettings` beside it between two markers, which it
// then hides.
class ConstraintSticker : public FollowerSticker {
    KW_TYPE(ConstraintSticker, FollowerSticker);

public:
    // "Fit" takes the screen's size as that of a page; "Bottom" and "Center" say where the first page lies.
    enum class Constraint {
        None,
        Horizontal,
        Vertical,
        HorizontalFit,
        VerticalFit,
        VerticalBottom,
        VerticalBottomFit,
        HorizontalCenter,
        HorizontalCenterFit,
        VerticalCenter,
        VerticalCenterFit,
        VerticalBottomCenterFit,
    };

protected:
    void OnCreate() override { FollowAfterStretched(); }
    void Fit(StretchedSticker& sticker) override;

private:
    void SetConstraintScroll(const KeshSVSettings& settings, Vec2 size) const;

    Ref<SceneObject> kTopPosition;
    Ref<SceneObject> kBottomPosition;
    int kDesignedSpacing = 210;
    Constraint kConstraint = Constraint::None;
};

}  // namespace kw

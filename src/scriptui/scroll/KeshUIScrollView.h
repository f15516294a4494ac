#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/ui/events/WidgetEvents.h"
#include "scriptui/drag/DragPlane.h"

namespace kw {

class KeshUIScrollView;
class Panel;

// Base of what moves the content of a scroll view: a list or a pager. It sits on the content, under the view.
class ScrollDriver : public Component {
    KW_TYPE(ScrollDriver, Component);

public:
    // Null until the driver has been initialised, and when there is no view above it.
    KeshUIScrollView* View() const;

    // Makes the content's present position the one that it is reset to.
    void SaveBasePosition();

protected:
    friend class KeshUIScrollView;

    // Marks a child that goes with the content without being a row or a page.
    static constexpr std::string_view kHideWithInTag = "HideWithIn";

    // Takes the callback by value, since it may replace itself.
    static void Notify(std::function<void()> callback) {
        if (callback) callback();
    }

    // Saves the base position and takes over the nearest view on or above this object.
    void ConnectToView();

    // A step of whole units.
    virtual void OnDragScroll(Vec3 delta) = 0;
    virtual void OnDragStarted() = 0;
    virtual void OnDragFinished() = 0;

    // After each sample of a drag, a fling or a spring.
    virtual void MoveDrag(const Rect& /*clip*/) {}

    Vec3 mBasedOnPos;

private:
    Ref<KeshUIScrollView> mScroll;
};

// Sits beside a clipping panel and turns drags, flings, the wheel and spring-backs into steps of whole units, which
// it hands to its driver. It never moves anything itself.
class KeshUIScrollView : public Component {
    KW_TYPE(KeshUIScrollView, Component);

public:
    enum class SideEffect { None, ScrollUpDown, ScrollLoop, ScrollTile };  // the middle two: a list, a pager
    enum class DragEffect { None, Momentum, MomentumAndSpring };

    Panel* panel() const;

    // Around all widgets under the view, in its own units. Cached until a step or a press.
    const Rect& bounds();
    void InvalidateBounds() { mBounds.reset(); }

    // The move that would bring the content back into the clip area.
    Vec3 ConstrainOffset();

    // Makes that move at once or, where the view has a spring, by it. False when none is needed.
    bool RestrictWithinBounds(bool instant);

    // Fractions are kept for later, and steps round down. True when the bounds are stale afterwards.
    bool MoveRelative(Vec3 relative);

    // Eases the content by an offset, along the axes that the view moves on.
    void SpringBy(Vec3 offset);

    // Tells the driver that the content has been moved by other means than a drag or a fling.
    void SpringDrag();

    void SaveBasePosition();
    void SetCurrentMomentum(Vec3 momentum);

    void Press(bool pressed);
    void Drag();
    void Scroll(float delta);

    SideEffect side = SideEffect::ScrollUpDown;
    DragEffect dragEffect = DragEffect::MomentumAndSpring;
    bool restrictWithinPanel = true;
    bool disableDragIfFits = false;
    bool smoothDragStart = true;   // without it, the driver hears of no start or end of a drag
    bool iOSDragEmulation = true;  // halves a drag while the content is out of bounds
    Vec3 scale{1};                 // of a drag, per axis
    float scrollWheelFactor = 0;
    float momentumAmount = 35;
    bool mExtraDisableMove = false;  // refuses every gesture

protected:
    void LateUpdate() override;

private:
    friend class ScrollDriver;

    void ForcePreAwake(ScrollDriver& driver);
    bool ShouldBeMove();
    bool IsRestricted() const;
    void MoveAbsolute(Vec3 worldOffset);
    void StopMomentum();
    void DisableSpring();

    Ref<ScrollDriver> mListener;  // the driver that was initialised last
    Ref<ScrollDriver> mDriver;    // the first under the view that suits its side
    DragPlane mPlane;
    std::optional<Rect> mBounds;
    Vec3 mBasedOnDelta;
    Vec3 mMomentum;
    float mScroll = 0;
    bool mPressed = false;
    bool mShouldMove = false;
    bool mDragStarted = false;
};

// Passes the presses, drags and wheel turns on its object's collider to a scroll view: the given one, or the nearest.
class KeshUIDragScrollView : public Component, public WidgetEvents {
    KW_TYPE(KeshUIDragScrollView, Component);

public:
    void OnPress(bool pressed) override;
    void OnDrag(Vec2 delta) override;
    void OnScroll(float delta) override;

protected:
    void Start() override;

private:
    bool CanForward() const { return IsActiveAndEnabled() && draggablePanel; }

    Ref<KeshUIScrollView> draggablePanel;
};

}  // namespace kw

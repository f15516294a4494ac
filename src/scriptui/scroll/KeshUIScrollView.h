#pragma once

#include <optional>

#include "engine/scene/Component.h"
#include "scriptui/drag/DragPlane.h"
#include "scriptui/scroll/ScrollDriver.h"

namespace kw {

class Panel;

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

}  // namespace kw

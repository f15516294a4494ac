/*
 * Turns gestures into momentum and steps, which the driver carries out. Press opens or closes a
 * gesture, Drag moves the content and builds up momentum, and Scroll only gathers wheel input;
 * LateUpdate spends both once the pointer is up. All of these moves end in MoveRelative, which
 * sends whole units to mListener, while SpringDrag and the springs depend on mDriver. mShouldMove
 * gates it all: a press or the wheel decides it anew, and it drops when the momentum runs out.
 */
#include "scriptui/scroll/KeshUIScrollView.h"

#include "engine/core/Time.h"
#include "engine/device/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Widget.h"
#include "engine/ui/events/UiCamera.h"
#include "scriptui/scroll/KeshUIScrollEndless.h"
#include "scriptui/scroll/KeshUIScrollObjects.h"
#include "scriptui/scroll/SpringMath.h"
#include "scriptui/scroll/SpringScroll.h"

namespace kw {
namespace {

constexpr float kSpringStrength = 13;
constexpr float kMomentumDamping = 9;
constexpr float kWheelDamping = 20;
constexpr float kMomentumPerDrag = 0.02f * 0.67f;
constexpr float kMomentumPerWheel = 0.05f;
constexpr float kLeastMomentum = 0.01f;
constexpr float kLeastResistedOffset = 0.005f;
constexpr float kLeastRestrictedOffset = 0.001f;

}  // namespace

KW_DEFINE_TYPE(KeshUIScrollView) {
    type.Field("side", &KeshUIScrollView::side);
    type.Field("dragEffect", &KeshUIScrollView::dragEffect);
    type.Field("restrictWithinPanel", &KeshUIScrollView::restrictWithinPanel);
    type.Field("disableDragIfFits", &KeshUIScrollView::disableDragIfFits);
    type.Field("smoothDragStart", &KeshUIScrollView::smoothDragStart);
    type.Field("iOSDragEmulation", &KeshUIScrollView::iOSDragEmulation);
    type.Field("scale", &KeshUIScrollView::scale);
    type.Field("scrollWheelFactor", &KeshUIScrollView::scrollWheelFactor);
    type.Field("momentumAmount", &KeshUIScrollView::momentumAmount);
}

void KeshUIScrollView::ForcePreAwake(ScrollDriver& driver) {
    mExtraDisableMove = false;
    mListener = driver;
    // For the other sides mDriver is left as it was, empty at first. Steps still reach the
    // listener then, but no spring-back is begun.
    if (side == SideEffect::ScrollLoop) mDriver = Owner().GetComponentInChildren<KeshUIScrollEndless>();
    if (side == SideEffect::ScrollUpDown) mDriver = Owner().GetComponentInChildren<KeshUIScrollObjects>();
}

Panel* KeshUIScrollView::panel() const {
    return Owner().GetComponent<Panel>();
}

const Rect& KeshUIScrollView::bounds() {
    if (!mBounds) mBounds = Widget::RelativeBounds(Owner());
    return *mBounds;
}

Vec3 KeshUIScrollView::ConstrainOffset() {
    return panel() ? Vec3(panel()->ConstrainOffset(bounds()), 0) : Vec3();
}

bool KeshUIScrollView::IsRestricted() const {
    return restrictWithinPanel && panel() && panel()->Clips();
}

bool KeshUIScrollView::RestrictWithinBounds(bool instant) {
    const Vec3 offset = ConstrainOffset();
    if (glm::length(offset) <= kLeastRestrictedOffset) return false;
    if (instant || dragEffect != DragEffect::MomentumAndSpring) {
        MoveRelative(offset);
        StopMomentum();
    } else if (mDriver) {
        SpringBy(offset);
    }
    return true;
}

bool KeshUIScrollView::MoveRelative(Vec3 relative) {
    // One infinite step, which a script can ask for, would stay in the remainder for good.
    if (std::isfinite(relative.x) && std::isfinite(relative.y)) mBasedOnDelta += relative;
    // Rounding down keeps the remainder from going negative: 0.3 left over and a move of -0.5 make
    // -0.2, so the step is -1 and 0.8 is kept.
    const Vec3 step(glm::floor(Vec2(mBasedOnDelta)), 0);
    mBasedOnDelta -= step;
    if (step != Vec3()) {
        InvalidateBounds();
        if (mListener) mListener->OnDragScroll(step);
    }
    // Read after the callback, because the listener may have measured the bounds again during the
    // step.
    return !mBounds;
}

void KeshUIScrollView::MoveAbsolute(Vec3 worldOffset) {
    MoveRelative(Owner().InverseTransformVector(worldOffset));
}

void KeshUIScrollView::SpringBy(Vec3 offset) {
    if (side == SideEffect::ScrollUpDown || side == SideEffect::ScrollLoop) {
        SpringScroll::Begin(Owner(), offset * scale, kSpringStrength);
    }
}

void KeshUIScrollView::SpringDrag() {
    if (IsActiveAndEnabled() && mDriver && panel()) mDriver->MoveDrag(panel()->ClipArea());
}

void KeshUIScrollView::SaveBasePosition() {
    if (mDriver) mDriver->SaveBasePosition();
}

void KeshUIScrollView::SetCurrentMomentum(Vec3 momentum) {
    mMomentum = momentum;
    // Without this, LateUpdate would only let the momentum decay and move nothing.
    mShouldMove = true;
}

void KeshUIScrollView::StopMomentum() {
    mMomentum = {};
    mScroll = 0;
}

// This reaches only a spring on a list's content. A spring-back sits on the view's own object, and so runs on.
void KeshUIScrollView::DisableSpring() {
    if (side != SideEffect::ScrollUpDown || !mDriver) return;
    if (SpringScroll* spring = mDriver->Owner().GetComponent<SpringScroll>()) spring->SetEnabled(false);
}

bool KeshUIScrollView::ShouldBeMove() {
    if (mExtraDisableMove) return false;
    if (!disableDragIfFits) return true;

    const Rect clip = panel() ? panel()->ClipArea() : Rect();
    for (int axis = 0; axis < 2; ++axis) {
        const float half = clip.Size()[axis] == 0 ? Screen::Size()[axis] : clip.Size()[axis] / 2;
        const float centre = clip.Centre()[axis];
        // A clip area 400 wide around 0 has a half of 200, so content from -150 to 210 may be
        // dragged. An axis with a scale of 0 is not considered, however far the content sticks
        // out.
        if (scale[axis] != 0 && (bounds().min[axis] < centre - half || bounds().max[axis] > centre + half)) return true;
    }
    return false;
}

void KeshUIScrollView::Press(bool pressed) {
    if (smoothDragStart && pressed) mDragStarted = false;

    // A view that is locked in the middle of a gesture must not think itself held ever after.
    if (!pressed) mPressed = false;
    if (!IsActiveAndEnabled()) return;
    InvalidateBounds();
    mShouldMove = ShouldBeMove();
    if (!mShouldMove) return;

    if (pressed) {
        mPressed = true;
        StopMomentum();
        DisableSpring();
        mPlane.Begin(Owner());
    } else if (mDragStarted) {
        // The spring-back begins before the driver hears of the end, so a spring that a callback
        // begins on this view replaces it and not the other way round.
        if (IsRestricted() && dragEffect == DragEffect::MomentumAndSpring) RestrictWithinBounds(false);
        if (mListener) mListener->OnDragFinished();
    }
}

void KeshUIScrollView::Drag() {
    UiTouch* touch = UiCamera::CurrentTouch();
    if (!touch || !IsActiveAndEnabled() || !mShouldMove) return;
    touch->clickNotification = ClickNotification::BasedOnDelta;
    if (smoothDragStart && !mDragStarted) {
        mDragStarted = true;
        mPlane.SkipTravelOf(*touch);
        if (mListener) mListener->OnDragStarted();
    }

    const std::optional<Vec3> step = mPlane.Step(*touch);
    if (!step) return;
    // The scale applies along the view's own axes, hence the way into its space and back: a scale
    // of 0 on x drops sideways travel even in a rotated view.
    Vec3 offset = Owner().LocalToWorld().Vector(Owner().InverseTransformVector(*step) * scale);
    // At the default momentumAmount of 35 the factor is 0.0134 * 35 = 0.469, so a sample of 10
    // units adds 4.69.
    mMomentum += offset * (kMomentumPerDrag * momentumAmount);
    if (iOSDragEmulation && glm::length(ConstrainOffset()) > kLeastResistedOffset) {
        offset /= 2;
        // This halves all the momentum gathered so far, not just this sample's share, so a drag
        // that goes on out of bounds soon has little fling left.
        mMomentum /= 2;
    }
    MoveAbsolute(offset);
    // With no spring to bring the content back later, it is held inside after each sample. Having
    // to pull it back also clears the momentum.
    if (IsRestricted() && dragEffect != DragEffect::MomentumAndSpring) RestrictWithinBounds(true);
    SpringDrag();
}

void KeshUIScrollView::Scroll(float delta) {
    if (!IsActiveAndEnabled() || scrollWheelFactor == 0) return;
    DisableSpring();
    mShouldMove = ShouldBeMove();
    // A turn of the wheel the other way takes effect at once instead of first working off what is
    // left of the old direction.
    if ((mScroll < 0) != (delta < 0)) mScroll = 0;
    mScroll += scrollWheelFactor * delta;
}

void KeshUIScrollView::LateUpdate() {
    const float deltaTime = Time::UnscaledDelta();
    if (!mShouldMove || mPressed) {
        mScroll = 0;
        // The distance is ignored; only the decay matters. A pointer held still for a tenth of a
        // second before release keeps about 40% of its momentum, as 0.991 to the power of 100 is
        // about 0.4.
        SpringMath::Dampen(mMomentum, kMomentumDamping, deltaTime);
        return;
    }

    mMomentum -= scale * (mScroll * kMomentumPerWheel);
    // NaN fails every comparison, so without the test for finite values a bad momentum set from
    // outside would never come to rest.
    if (const float speed = glm::length(mMomentum); !std::isfinite(speed) || speed <= kLeastMomentum) {
        StopMomentum();
        mShouldMove = false;
        return;
    }
    mScroll = SpringMath::Approach(mScroll, 0.f, kWheelDamping, deltaTime);
    MoveAbsolute(SpringMath::Dampen(mMomentum, kMomentumDamping, deltaTime));
    SpringDrag();
    // Runs in each moving frame, so while a fling carries the content out of bounds, the spring is
    // aimed afresh at the offset that now remains.
    if (IsRestricted()) RestrictWithinBounds(false);
}

}  // namespace kw

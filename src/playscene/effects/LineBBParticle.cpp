/*
 * Draws a line between two points or objects and animates its texture by scrolling or by sheet
 * frames. Creation finds the renderer and checks its material; if that fails the renderer is
 * dropped and updates do nothing. Each update first rebuilds the points if the ends have moved or
 * the line is still growing, then advances the texture. Disabling clears the line and its end
 * points, so a user of plain points must set them again afterwards.
 */
#include "playscene/effects/LineBBParticle.h"

#include <vector>

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/effects/LineRenderer.h"
#include "engine/scene/SceneObject.h"

namespace kw {

KW_DEFINE_TYPE(LineBBParticle) {
    type.Field("mLineRenderer", &LineBBParticle::mLineRenderer);
    type.Field("mUVAnimType", &LineBBParticle::mUVAnimType);
    type.Field("mLoopType", &LineBBParticle::mLoopType);
    type.Field("rollSpeed", &LineBBParticle::rollSpeed);
    type.Field("mInterval", &LineBBParticle::mInterval);
    type.Field("mIsUseHange", &LineBBParticle::mIsUseHange);
    type.Field("mStartHinge", &LineBBParticle::mStartHinge);
    type.Field("mEndHinge", &LineBBParticle::mEndHinge);
    type.Field("mSegment", &LineBBParticle::mSegment);
    type.Field("mExtendTime", &LineBBParticle::mExtendTime);
    type.Field("mStartPos", &LineBBParticle::mStartPos);
    type.Field("mEndPos", &LineBBParticle::mEndPos);
}

void LineBBParticle::Clear() {
    mRollOffset = Vec2(0);
    mRollSign = Vec2(1);
    mStartPos = mEndPos = mLastSpan.start = mLastSpan.end = Vec3(0);
    if (mLineRenderer) mLineRenderer->SetPoints({});
}

void LineBBParticle::OnCreate() {
    if (!mLineRenderer) mLineRenderer = Owner().GetComponent<LineRenderer>();
    if (mLineRenderer &&
        !mFrames.SetUp(*this, "[LineBBParticle]检测到非法Shader!", *mLineRenderer, mLoopType, mInterval))
        mLineRenderer = nullptr;
}

void LineBBParticle::OnEnable() {
    // With no extend time mExtend stays empty, which also keeps the division by mExtendTime away
    // from zero.
    if (mExtendTime > 0) mExtend = 0;
    if (mLineRenderer && mUVAnimType == UVAnimation::SeqAnim) mFrames.Step(*mLineRenderer->OwnMaterial());
}

void LineBBParticle::Update() {
    if (!mLineRenderer) return;
    RebuildLine();
    if (mUVAnimType == UVAnimation::SeqAnim) mFrames.Step(*mLineRenderer->OwnMaterial());
    if (mUVAnimType == UVAnimation::Roll) ScrollTexture();
}

LineBBParticle::Span LineBBParticle::WantedSpan() const {
    // At least one segment, as RebuildLine divides by the count.
    const int segments = std::max(mSegment, 1);
    if (!mIsUseHange) return {mStartPos, mEndPos, segments};
    // With a hinge gone the line shrinks to a single point at the world's origin.
    if (!mStartHinge || !mEndHinge) return {{}, {}, segments};
    return {mStartHinge->Position(), mEndHinge->Position(), segments};
}

void LineBBParticle::RebuildLine() {
    Span span = WantedSpan();
    if (span == mLastSpan && !mExtend) return;
    // Uses the full span, so the object sits at the final midpoint even while the line is still
    // growing.
    Owner().SetPosition(Lerp(span.start, span.end, 0.5f));

    // The shortened span is the one remembered, so the frame after the growth rebuilds at full length.
    if (mExtend) {
        // With mExtendTime 1 and frames of 0.25 s, the line is drawn at 0, 1/4, 1/2 and 3/4 of its
        // length, then in full.
        span.end = Lerp(span.start, span.end, *mExtend / mExtendTime);
        *mExtend += Time::Delta();
        if (*mExtend >= mExtendTime) mExtend.reset();
    }

    std::vector<Vec3> points;
    // Both ends count, so 2 segments give 3 points, at 0, 1/2 and 1.
    for (int i = 0; i <= span.segments; ++i) {
        points.push_back(Lerp(span.start, span.end, static_cast<float>(i) / static_cast<float>(span.segments)));
    }
    mLineRenderer->SetPoints(points);
    mLastSpan = span;
}

void LineBBParticle::ScrollTexture() {
    mRollOffset += rollSpeed * mRollSign * Time::Delta();
    for (const int axis : {0, 1}) {
        float& offset = mRollOffset[axis];
        if (mLoopType == SheetFrames::LoopType::PingPong) {
            // Clamping after the turn keeps the next frame from turning again: 1.05 becomes 1 and
            // then runs back down.
            if (offset != Clamp01(offset)) mRollSign[axis] = -mRollSign[axis];
            offset = Clamp01(offset);
        } else if (offset >= 1) {
            // Loop drops the overshoot, so 1.02 restarts at 0; the other types hold at 1.
            offset = mLoopType == SheetFrames::LoopType::Loop ? 0 : 1;
        }
    }
    mLineRenderer->OwnMaterial()->SetTextureOffset(mRollOffset);
}

}  // namespace kw

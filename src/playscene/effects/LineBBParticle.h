#pragma once

#include <optional>

#include "engine/scene/Component.h"
#include "playscene/effects/SheetFrames.h"

namespace kw {

class LineRenderer;

// Stretches its object's line renderer between two points and animates its texture. Whatever the animation, the
// line's material must be a sprite sheet.
class LineBBParticle : public Component {
    KW_TYPE(LineBBParticle, Component);

public:
    enum class UVAnimation { None, Roll, SeqAnim };

    // Forgets the end points and the scrolling, and empties the line.
    void Clear();

    // The ends: two objects, or else two points of the world.
    bool mIsUseHange = false;
    Ref<SceneObject> mStartHinge;
    Ref<SceneObject> mEndHinge;
    Vec3 mStartPos;
    Vec3 mEndPos;
    int mSegment = 2;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override { Clear(); }

private:
    struct Span {
        Vec3 start;
        Vec3 end;
        int segments = 2;

        bool operator==(const Span&) const = default;
    };

    Span WantedSpan() const;
    void RebuildLine();
    void ScrollTexture();

    UVAnimation mUVAnimType = UVAnimation::None;
    SheetFrames::LoopType mLoopType = SheetFrames::LoopType::Once;
    Vec2 rollSpeed;
    float mInterval = 0.5f;
    // The seconds that the line takes to reach its end after each enabling.
    float mExtendTime = 0;

    Ref<LineRenderer> mLineRenderer;
    SheetFrames mFrames;
    // The seconds grown so far, while the line grows.
    std::optional<float> mExtend;
    Vec2 mRollOffset;
    Vec2 mRollSign{1};
    Span mLastSpan;
};

}  // namespace kw

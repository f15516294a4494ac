/*
 * All flights share one sequence, which PlayAnimation kills and builds anew. Before that,
 * FindStars has recorded where each star rests and how large it is, and every replay starts from
 * those values. Land runs as a callback of the sequence, so killing it also cancels the landings
 * still to come.
 */
#include "playscene/win/WonStarGainAnimation.h"

#include <array>

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "foundation/AudioSourceMgr.h"
#include "foundation/BrulUI2DParent.h"
#include "playscene/effects/Celebration.h"

namespace kw {
namespace {

struct StarInfo {
    const char* child;
    int sound;
};
constexpr std::array kStars{StarInfo{"STAR-1", 660}, StarInfo{"STAR-2", 659}, StarInfo{"STAR-3", 658}};

// How far the flight swings out to the left, in world units.
constexpr float kSwing = 0.12f;
constexpr float kSecondsBetweenStars = 0.4f;
constexpr float kFlightSeconds = 0.8f;
constexpr float kShrinkTime = 0.72f;
constexpr float kShrinkSeconds = 0.22f;
constexpr float kShrunkenScale = 0.5f;
// The landing comes just after the 0.8-second flight and hides the star 0.1 seconds into its
// shrinking, which would otherwise last until 0.94.
constexpr float kLandingTime = 0.82f;

void Land(SceneObject& star, int sound, int landed) {
    AudioSourceMgr::PlaySound(sound);
    Celebration::PlayOnDialog(star.Position());
    star.SetActive(false);
    BrulUI2DParent::CallOnEvent("KITEWAVE_FLUSH_STARGAIN", {landed});
}

}  // namespace

KW_DEFINE_TYPE(WonStarGainAnimation) {
    type.Field("FallToTarget", &WonStarGainAnimation::FallToTarget);
}

void WonStarGainAnimation::PlayAnimation(int num) {
    FindStars();
    mFlights.Kill();
    mFlights = Tweens::NewSequence(this);
    const Vec3 end = FallToTarget->Position();

    // The last star earned is the first to leave.
    int flown = 0;
    // With two stars earned, "STAR-3" is hidden, "STAR-2" leaves at 0 and lands at 0.82 seconds,
    // and "STAR-1" leaves at 0.4 and lands at 1.22.
    for (int i = static_cast<int>(mStars.size()) - 1; i >= 0; --i) {
        const Ref<SceneObject> star = mStars[i].object;
        star->SetActive(i < num);
        star->SetLocalPosition(mStars[i].position);
        star->SetLocalScale(mStars[i].scale);
        if (i >= num) continue;

        const float start = static_cast<float>(flown++) * kSecondsBetweenStars;
        // The curve passes through its waypoints: a flight from x = 0 to x = 1 goes through 0.38
        // halfway.
        const std::array path{Lerp(star->Position(), end, 0.5f) - Vec3(kSwing, 0, 0), end};
        mFlights.Insert(start, Tweens::Path(*star, path, kFlightSeconds, PathType::CatmullRom).SetEase(Ease::InSine))
            .Insert(start + kShrinkTime, Tweens::Scale(*star, kShrunkenScale, kShrinkSeconds))
            .InsertCallback(start + kLandingTime, [star, i, flown] { Land(*star, kStars[i].sound, flown); });
    }
}

// A script may play the animation before its object is first active.
void WonStarGainAnimation::FindStars() {
    // Starting at the current size makes a second call do nothing. Otherwise a late OnCreate would
    // hide stars in flight and record their positions on the way as their resting places.
    for (std::size_t i = mStars.size(); i < kStars.size(); ++i) {
        const Ref<SceneObject> star = Owner().Find(kStars[i].child);
        star->SetActive(false);
        mStars.push_back({star, star->LocalPosition(), star->LocalScale()});
    }
}

}  // namespace kw

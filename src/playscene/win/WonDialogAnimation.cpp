/*
 * DropStars is the one routine that sets the stars off, 0.42 seconds apart, and StarFly gives each
 * a tween sequence that runs on beside it. A sequence lasts 0.52 seconds, so neighbouring stars
 * overlap. mFlights keeps for each slot what Interrupt has to undo: the sequence, and the pooled
 * star until it lands. Interrupt runs before a replay and when the component is disabled.
 */
#include "playscene/win/WonDialogAnimation.h"

#include <utility>

#include "engine/tween/Tweens.h"
#include "foundation/AudioSourceMgr.h"
#include "foundation/BrulUITools.h"
#include "playscene/effects/Celebration.h"
#include "resources/pools/PrefabPoolExtensions.h"
#include "scriptui/widgets/LazyTexture.h"

namespace kw {
namespace {

constexpr std::array kSlots{"STAR/1", "STAR/2", "STAR/3"};
constexpr std::string_view kGoldStar = "addons/textures/PRAISE-Star";
constexpr std::string_view kGreyStar = "addons/textures/PRAISE-Star-Gray";

constexpr int kFirstStarSound = 664;
constexpr float kSoundDelay = 0.05f;
constexpr float kPauseAfterSound = 0.37f;

// In world units.
constexpr float kDropHeight = 0.2f;
constexpr float kStartScale = 2;
constexpr float kSwollenScale = 1.2f;
constexpr float kScaleSeconds = 0.12f;
constexpr float kLandingTime = 0.2f;
constexpr float kRelaxTime = 0.4f;

}  // namespace

KW_DEFINE_TYPE(WonDialogAnimation) {}

void WonDialogAnimation::Prepare() {
    for (int star = 0; star < kStars; ++star) {
        if (LazyTexture* slot = FindSlot(star)) slot->SetFileUri(kGreyStar);
    }
}

// More than three stars count as three, and zero or fewer drop none. Slots that are already gold
// stay gold on a replay unless Prepare is called first.
void WonDialogAnimation::PlayAnimation(int num) {
    Interrupt();
    mTaskWon = TaskCoroutine(DropStars(std::min(num, kStars)));
}

LazyTexture* WonDialogAnimation::FindSlot(int star) const {
    return BrulUIPrefs::FindCall<LazyTexture>(&Owner(), kSlots[star]);
}

Routine WonDialogAnimation::DropStars(int num) {
    for (int star = 0; star < num; ++star) {
        LazyTexture* slot = FindSlot(star);
        if (!slot) continue;
        // The landing callback keeps a reference to this entry, which stays valid because the
        // array is a member and does not move its elements.
        StarFly(*slot, mFlights[star]);
        co_yield Seconds(kSoundDelay);
        AudioSourceMgr::PlaySound(kFirstStarSound + star);
        co_yield Seconds(kPauseAfterSound);
    }
}

void WonDialogAnimation::StarFly(LazyTexture& slot, Flight& flight) {
    SceneObject& seat = slot.Owner();
    const Sequence sequence = Tweens::NewSequence(slot);
    flight = {sequence, PrefabPoolExtensions::SpawnSceneObject(&Owner(), "addons/cookies/BigStarShape")};
    if (SceneObject* star = flight.bigStar.Get()) {
        // In the dialog's own space, since that may still be growing into place.
        const Vec3 end = Owner().InverseTransformPoint(seat.Position());
        star->SetPosition(seat.Position() + Vec3(0, kDropHeight, 0));
        star->SetLocalScale(Vec3(kStartScale));
        star->SetLocalRotation(seat.LocalRotation());
        sequence.Insert(0, Tweens::Scale(*star, 1.f, kScaleSeconds))
            .Insert(0, Tweens::LocalMove(*star, end, kLandingTime).SetEase(Ease::InSine));
    }

    // The seat swells from 0.2 to 0.32 seconds, holds, and shrinks back from 0.4 to 0.52.
    sequence.Insert(kLandingTime, Tweens::Scale(seat, kSwollenScale, kScaleSeconds))
        .Insert(kRelaxTime, Tweens::Scale(seat, 1.f, kScaleSeconds))
        .InsertCallback(kLandingTime, [&slot, &flight] {
            // Emptying the reference as the star goes back keeps an Interrupt during the rest of
            // the bounce from returning the same star twice.
            PrefabPoolExtensions::EffectCache(std::exchange(flight.bigStar, nullptr).Get());
            Celebration::PlayOnDialog(slot.Owner().Position());
            slot.SetFileUri(kGoldStar);
        });
}

void WonDialogAnimation::Interrupt() {
    // The routine is stopped first, so that no new flight can start while the old ones are
    // cleared.
    mTaskWon.Abort();
    for (int star = 0; star < kStars; ++star) {
        const Flight flight = std::exchange(mFlights[star], {});
        if (flight.sequence.IsDone()) continue;
        flight.sequence.Kill();
        PrefabPoolExtensions::EffectCache(flight.bigStar.Get());
        // A bounce that is cut off can leave the seat at up to 1.2 times its size.
        if (LazyTexture* slot = FindSlot(star)) slot->Owner().SetLocalScale(Vec3(1));
    }
}

}  // namespace kw

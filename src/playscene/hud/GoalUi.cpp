/*
 * Shows one goal's icon, open count and done mark, and animates each arrival. ResetGoalUi hides
 * the widget and ends what is still running, and ShowGoal fills it again. ItemCollected and
 * GoalIncreased change mCountLeft at once, but the label catches up later through
 * CoUpdateGoalTextInstanly. Code that needs the count should therefore read mCountLeft and not the
 * label.
 */
#include "playscene/hud/GoalUi.h"

#include <utility>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/text/Label.h"
#include "foundation/AudioSourceMgr.h"
#include "foundation/GCOptimize.h"
#include "playscene/effects/TrailParticlePlayer.h"
#include "playscene/hud/GoalHelper.h"
#include "playscene/views/BoardFooter.h"

namespace kw {
namespace {

constexpr int kArrivalSound = 525;

constexpr float kImageStepSeconds = 0.08f;
const Vec3 kImageStretched{0.87f, 0.97f, 1};
const Vec3 kImageSquashed{0.97f, 0.88f, 1};
constexpr float kNumberStepSeconds = 0.12f;
constexpr float kNumberSwollen = 1.2f;

constexpr int kFramesBetweenBursts = 20;
constexpr float kBurstSeconds = 2;

}  // namespace

KW_DEFINE_TYPE(GoalUi) {
    type.Field("GoalImage", &GoalUi::GoalImage);
    type.Field("CompletedImage", &GoalUi::CompletedImage);
    type.Field("mGoalDisplayer", &GoalUi::mGoalDisplayer);
}

void GoalUi::ResetGoalUi(std::shared_ptr<Sprite> completedMark) {
    mImagePulse.Complete();
    mNumberPulse.Complete();
    // Drops label updates that GoalIncreased has put off, which could otherwise run after the
    // widget is hidden.
    CancelDelayedCalls();
    Owner().SetActive(false);
    CompletedImage->SetSprite(std::move(completedMark));
    CompletedImage->SetEnabled(false);
}

void GoalUi::ShowGoal(CollectGoal goal, int countLeft) {
    mCollectGoal = goal;
    mCountLeft = countLeft;
    Owner().SetActive(true);
    GoalImage->SetSprite(GoalHelper::GetGoalSprite(goal));
    GoalImage->Owner().SetLocalScale(Vec3(BoardFooter::zoomGoal));
    CoUpdateGoalTextInstanly();
}

void GoalUi::ShowResult(std::shared_ptr<Sprite> failedMark) {
    mGoalDisplayer->Owner().SetActive(false);
    CompletedImage->SetEnabled(true);
    // A reached goal keeps the mark from ResetGoalUi, so that call has to come first.
    if (mCountLeft > 0) CompletedImage->SetSprite(std::move(failedMark));
}

// A level file can name any target, up to the ends of the range.
void GoalUi::ItemCollected(int count) {
    mCountLeft = Saturate<int>(static_cast<double>(mCountLeft) - count);
    // A hidden widget still counts, but without sound, pulse or burst.
    if (!Owner().IsActiveSelf()) return;
    PlayItemCollectedAnimation();
    PlayCreateExplodeParticle();
}

void GoalUi::GoalIncreased() {
    mCountLeft = Saturate<int>(static_cast<double>(mCountLeft) + 1);
    // The call reads the count when it runs, so several increases in quick succession all lead to
    // the latest number.
    if (Owner().IsActiveSelf()) CallLater(kNumberStepSeconds, [this] { CoUpdateGoalTextInstanly(); });
}

void GoalUi::SetSortingLayer(SortingLayer layer) {
    GoalImage->SetSortingLayer(layer);
    CompletedImage->SetSortingLayer(layer);
}

// The label and the mark exclude each other: a count of 3 shows "3" and no mark, while 0 or less
// shows the mark and an empty label.
void GoalUi::CoUpdateGoalTextInstanly() {
    CompletedImage->SetEnabled(mCountLeft <= 0);
    mGoalDisplayer->SetText(mCountLeft > 0 ? GCOptimize::X_IntToString(mCountLeft) : "");
}

void GoalUi::PlayItemCollectedAnimation() {
    AudioSourceMgr::PlaySound(kArrivalSound);
    PlayOnItemCollectedTextAnimation();

    SceneObject& image = GoalImage->Owner();
    // Ends a pulse that is still running, so that two sequences do not scale the same image.
    mImagePulse.Complete();
    // Stretches until 0.08 seconds, squashes until 0.16, updates the label and is back at the
    // normal size at 0.24.
    mImagePulse = Tweens::NewSequence(this)
                      .Append(Tweens::Scale(image, kImageStretched, kImageStepSeconds))
                      .Append(Tweens::Scale(image, kImageSquashed, kImageStepSeconds))
                      .AppendCallback([this] { CoUpdateGoalTextInstanly(); })
                      .Append(Tweens::Scale(image, BoardFooter::zoomGoal, kImageStepSeconds));
}

void GoalUi::PlayOnItemCollectedTextAnimation() {
    SceneObject& number = mGoalDisplayer->Owner();
    mNumberPulse.Complete();
    // Updates the label at 0.12 seconds, when the number is largest, and ends at 0.24 together
    // with the image's pulse.
    mNumberPulse = Tweens::NewSequence(this)
                       .Append(Tweens::Scale(number, kNumberSwollen, kNumberStepSeconds))
                       .AppendCallback([this] { CoUpdateGoalTextInstanly(); })
                       .Append(Tweens::Scale(number, 1.f, kNumberStepSeconds));
}

void GoalUi::PlayCreateExplodeParticle() {
    // After a burst in frame 100 the next can come in frame 120, so a stream of arrivals does not
    // pile up effects.
    if (Time::Frame() - mLastestGoalExplodeParticle < kFramesBetweenBursts) return;
    mLastestGoalExplodeParticle = Time::Frame();
    // Not under the widget: hiding that for the next level would cancel the burst's return to its pool.
    TrailParticlePlayer::PlayAt("addons/cookies/GoalExplodeParticle", Owner().Position(), kBurstSeconds);
}

}  // namespace kw

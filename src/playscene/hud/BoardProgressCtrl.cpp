/*
 * Moves the score bar and lights its three stars. ResetScoreBar stores the level, places the
 * markers and starts CountUp, a coroutine that brings the shown score closer to the target in each
 * frame and then checks the stars. OnRaiseScore changes only the target, so the bar and the stars
 * follow later. ResetScoreBar has to come first, because the star scores are read from the level
 * that it stores.
 */
#include "playscene/hud/BoardProgressCtrl.h"

#include "board/level/Level.h"
#include "board/managers/LevelManager.h"
#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/controls/ProgressBar.h"
#include "foundation/AudioSourceMgr.h"
#include "foundation/BrulUI2DParent.h"

namespace kw {
namespace {

constexpr int kFirstStarSound = 655;
constexpr std::string_view kLitStar = "BIGSTAR-01";
constexpr std::string_view kUnlitStar = "BIGSTAR-02";

// The bar is full at this multiple of the third star's score.
constexpr float kFullBar = 1.1f;
// In UI pixels.
constexpr float kBarLength = 1.04f * 478;
constexpr float kBarCentre = -71;

// Each frame covers this part of what is missing, and at least the least step.
constexpr int kStepDivisor = 7;
constexpr int kLeastStep = 20;

}  // namespace

KW_DEFINE_TYPE(BoardProgressCtrl) {
    type.Field("PROGRESS", &BoardProgressCtrl::PROGRESS);
    type.Field("mStarGoals", &BoardProgressCtrl::mStarGoals);
}

void BoardProgressCtrl::ResetScoreBar(Level& level) {
    mCurrentLevel = level.shared_from_this();
    mStarAchieved = {};
    mGoalOldScore = mGoalNewScore = 0;
    ArrangeStarsPosition();
    PROGRESS->SetValue(0);
    OnRaiseScore();

    mBarStepsAnimation.Abort();
    mBarStepsAnimation = TaskCoroutine(CountUp());
    RaiseStarGoal();
}

void BoardProgressCtrl::OnRaiseScore() {
    const Board* board = LevelManager::CurrentBoard();
    // While the bar shows 0, the board's score is taken as it is, even if it is below the old
    // target. After that the target can only grow, so the bar never runs backwards.
    if (board && (mGoalOldScore == 0 || mGoalNewScore < board->mScore)) mGoalNewScore = board->mScore;
}

bool BoardProgressCtrl::IsStarComing() const {
    for (int star = 0; mCurrentLevel && star < kStars; ++star) {
        // The loop condition ends the search before StarScore would read a level that is not set.
        if (!mStarAchieved[star] && mGoalNewScore >= StarScore(star)) return true;
    }
    return false;
}

int BoardProgressCtrl::StarScore(int star) const {
    return std::array{mCurrentLevel->StarOne, mCurrentLevel->StarTwo, mCurrentLevel->StarThree}[star];
}

float BoardProgressCtrl::ShareOf(int score) const {
    const float full = static_cast<float>(mCurrentLevel->StarThree) * kFullBar;
    // With a third star at 1000 the bar is full at 1100, so a score of 550 gives 0.5. A third star
    // at 0 would mean a division by zero, so the share is then 0.
    return full > 0 ? static_cast<float>(score) / full : 0;
}

void BoardProgressCtrl::ArrangeStarsPosition() {
    for (int star = 0; star < kStars; ++star) {
        SpriteWidget& marker = *mStarGoals[star];
        // Hiding a marker ends its animation.
        marker.Owner().SetActive(false);
        // Shares count from the bar's left end, but x is relative to its centre: share 0.5 lands
        // on -71 and share 0 on -319.56.
        marker.Owner().SetLocalPosition({kBarCentre + (ShareOf(StarScore(star)) - 0.5f) * kBarLength, 0, 0});
        marker.Owner().SetActive(true);
        marker.SetSpriteName(kUnlitStar);
    }
}

// The second and the third star never light together.
void BoardProgressCtrl::RaiseStarGoal() {
    if (IsStarDue(0)) LightStar(0);
    // If one step passes both goals, the third star waits for CountUp's next frame.
    if (IsStarDue(1)) {
        LightStar(1);
    } else if (IsStarDue(2)) {
        LightStar(2);
    }
}

void BoardProgressCtrl::LightStar(int star) {
    // A handler of the star before may have destroyed the screen.
    if (IsExpired()) return;
    // Set before the event goes out, so a handler that asks IsStarComing no longer counts this
    // star.
    mStarAchieved[star] = true;
    mStarGoals[star]->SetSpriteName(kLitStar);
    if (auto* animator = mStarGoals[star]->Owner().GetComponent<Animator>()) animator->SetTrigger("Lit");
    AudioSourceMgr::PlaySound(kFirstStarSound + star);
    BrulUI2DParent::CallOnEvent("KITEWAVE_GAINSTAR", {star + 1});
}

Routine BoardProgressCtrl::CountUp() {
    while (true) {
        if (const int missing = mGoalNewScore - mGoalOldScore; missing > 0) {
            // With 700 missing the step is 100; with 70 it is 20 instead of 10; with 15 it is 15,
            // so the target is never overshot.
            mGoalOldScore += std::min(std::max(missing / kStepDivisor, kLeastStep), missing);
            PROGRESS->SetValue(ShareOf(mGoalOldScore));
        }
        RaiseStarGoal();
        co_yield kNextFrame;
    }
}

}  // namespace kw

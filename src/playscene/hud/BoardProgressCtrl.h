#pragma once

#include <array>
#include <memory>

#include "engine/scene/Component.h"
#include "foundation/TaskCoroutine.h"

namespace kw {

class Level;
class ProgressBar;
class SpriteWidget;

// The score bar. It counts up to the board's score, and tells the scripts of each star that it reaches.
class BoardProgressCtrl : public Component {
    KW_TYPE(BoardProgressCtrl, Component);

public:
    void ResetScoreBar(Level& level);
    // The current board's score has grown.
    void OnRaiseScore();

    // The score that the bar shows.
    int ShownScore() const { return mGoalOldScore; }
    // A star is earned that the bar has yet to reach and announce.
    bool IsStarComing() const;

private:
    static constexpr int kStars = 3;

    int StarScore(int star) const;
    // Of the bar's length; not clamped.
    float ShareOf(int score) const;
    bool IsStarDue(int star) const { return !mStarAchieved[star] && mGoalOldScore >= StarScore(star); }

    void ArrangeStarsPosition();
    void RaiseStarGoal();
    void LightStar(int star);
    Routine CountUp();

    Ref<ProgressBar> PROGRESS;
    // A marker's animator, if it has one, gets the trigger "Lit".
    std::array<Ref<SpriteWidget>, kStars> mStarGoals;

    std::shared_ptr<Level> mCurrentLevel;
    int mGoalOldScore = 0;
    int mGoalNewScore = 0;
    std::array<bool, kStars> mStarAchieved{};
    TaskCoroutine mBarStepsAnimation;
};

}  // namespace kw

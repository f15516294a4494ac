#pragma once

#include <memory>

#include "board/goals/CollectGoal.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"
#include "engine/tween/Tween.h"

namespace kw {

class Label;
class Sprite;
class SpriteRenderer;

// The widget of one goal: its icon, the count still to arrive and its done mark.
class GoalUi : public Component {
    KW_TYPE(GoalUi, Component);

public:
    // Hides the widget and gives it the mark that a reached goal shows.
    void ResetGoalUi(std::shared_ptr<Sprite> completedMark);
    void ShowGoal(CollectGoal goal, int countLeft);
    // Shows the mark for good, in place of the count.
    void ShowResult(std::shared_ptr<Sprite> failedMark);

    // The label follows at the height of the pulse.
    void ItemCollected(int count);
    // There is one more item to collect.
    void GoalIncreased();

    // Of the icon and the mark.
    void SetSortingLayer(SortingLayer layer);

    CollectGoal mCollectGoal = CollectGoal::None;
    int mCountLeft = 0;

private:
    void CoUpdateGoalTextInstanly();
    void PlayItemCollectedAnimation();
    void PlayOnItemCollectedTextAnimation();
    void PlayCreateExplodeParticle();

    Ref<SpriteRenderer> GoalImage;
    Ref<SpriteRenderer> CompletedImage;
    Ref<Label> mGoalDisplayer;
    Tween mImagePulse;
    Tween mNumberPulse;
    // The frame of the last burst.
    int mLastestGoalExplodeParticle = 0;
};

}  // namespace kw

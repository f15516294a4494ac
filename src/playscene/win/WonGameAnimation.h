#pragma once

#include <optional>

#include "board/BusyHold.h"
#include "board/goals/CollectGoalHelper.h"

namespace kw {

class LevelManager;

// The win sequence, from the last goal to the event that tells the scripts the level is cleared: the logo, a rocket
// for each move left, and the firing of every power-up. All of it is the board's work, and ends if that is retired.
class WonGameAnimation {
public:
    explicit WonGameAnimation(LevelManager& levelManager) : mCurrentLevelManager(levelManager) {}

    // The manager has a new level, whose view is not built yet.
    void ResetIfLevelLoaded();
    bool AllGoalsDone();
    // Starts the sequence, once in a level.
    void OnGameWonStarted();

private:
    LevelManager& mCurrentLevelManager;
    std::optional<CollectGoalHelper> mGoalHelper;
    // A won board takes no more taps.
    BusyHold mTapLock;
};

}  // namespace kw

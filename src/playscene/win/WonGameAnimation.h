#pragma once

namespace kw {

class LevelManager;

// The win sequence, from the last goal to the event that tells the scripts the level is cleared.
class WonGameAnimation {
public:
    explicit WonGameAnimation(LevelManager& levelManager);

    // The manager has a new level, whose view is not built yet.
    void ResetIfLevelLoaded();
    bool AllGoalsDone();
    // Starts the sequence, once in a level.
    void OnGameWonStarted();
};

}  // namespace kw

#pragma once

#include <optional>

#include "engine/scene/Component.h"
#include "foundation/TaskCoroutine.h"

namespace kw {

class Animator;

// The mascot beside the board. It cheers for a finished goal, is sad over the last three moves and celebrates the win.
// Its animator takes the integers "STATE", "IDLE_STATE" and "SAD_STATE", and sends BeIdle, HappyEnded and SadLoopEnded.
class ZumiAnimatorController : public Component {
    KW_TYPE(ZumiAnimatorController, Component);

public:
    // The values of "STATE".
    enum class State { Idle, Happy, Sad };

    void ResetIfLevelLoaded();
    void ResetToIdle() { BeIdle(); }
    void UpdateMovesLeft(int movesLeft);
    // A goal is finished and others are not.
    void BeHappy();
    // Once in a level.
    void DoWin();

    bool ShouldBeSad() const;
    State GetState() const;

private:
    bool IsShortOfMoves() const;
    void BeIdle();
    void BeSad();
    void SadLoopEnded();
    void HappyEnded();

    void SetState(State state);
    void StartIfNotStarted(State state);
    // Plays a sound, and changes the state a moment later unless another change comes first.
    void Announce(int sound, State state);
    Routine ChangeStateLater(State state);

    Ref<Animator> mZumiOfAnimator;
    // Empty until this level's moves are reported.
    std::optional<int> mMovesLeft;
    TaskCoroutine mTask;
    double mLastTimeZumiWasHappy = 0;
    bool mIsLevelWon = false;
};

}  // namespace kw

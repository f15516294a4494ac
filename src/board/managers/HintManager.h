#pragma once

#include "engine/scene/Component.h"

namespace kw {

class Board;
class LevelManager;
class MatchGroup;

// Looks the board over after each settle. It marks the cubes that would leave a power-up and the power-ups that would
// combine; then, once nothing moves on screen either, it shuffles a board without a move or declares the loss.
class HintManager : public Component {
    KW_TYPE(HintManager, Component);

public:
    static void CreateInstance(LevelManager& manager);
    static void ResetIfLevelLoaded();

    // While armed, the pass runs in every frame until it comes to a decision. A won level cannot arm it.
    static void EnableGoalHints();
    static void DisableGoalHints();
    static bool IsArmed() { return mInstance && mInstance->mIsEnabled; }

    // Takes the combo hint off every power-up, for the rest of the level.
    static void DisableComboHintsParticle();
    // Gives every cube its plain sprite.
    static void StopSpecialItemMarks();

protected:
    void Update() override;

private:
    struct GroupCounts {
        int explodable = 0;
        int tappablePowerUps = 0;
        int combos = 0;
    };

    GroupCounts MarkGroups(Board& board) const;
    bool MarkMembers(const MatchGroup& group) const;
    void Decide(Board& board, const GroupCounts& counts);
    void ShuffleOrLose(Board& board);
    void CheckLoss(Board& board);

    static inline Ref<HintManager> mInstance;

    bool mIsEnabled = false;
    bool mComboHintDisplayerEnabed = true;
    // The frame of the last pass that found the player out of moves.
    int mLastedLostCheck = 0;
};

}  // namespace kw

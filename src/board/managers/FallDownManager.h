#pragma once

#include "engine/scene/Component.h"

namespace kw {

class BlockSpace;
class Board;
class LevelManager;

// Gravity and refill. From a removal on, every item above a gap moves down one cell a frame and the columns are topped
// up. The first frame in which nothing moves is the settle: the hints are armed and the win is checked.
class FallDownManager : public Component {
    KW_TYPE(FallDownManager, Component);

public:
    static void CreateInstance(LevelManager& manager);
    // Gravity is idle at the start of a level, however many cells are empty.
    static void ResetIfLevelLoaded();
    // Wakes gravity, if that board is the one in play.
    static void StartRunning(const Board& board);
    static bool IsRunning() { return mInstance && mInstance->mIsStarted; }

    // About the current board; false without one.
    static bool AreThereMechanicAnimations();
    static bool AreThereActiveAnimations();

protected:
    void Update() override;

private:
    enum class Refill { NotAsked, Fruitless, Made };

    Refill RefillColumns(Board& board) const;
    float GetSpawnHeight(const BlockSpace& cell) const;

    static inline Ref<FallDownManager> mInstance;

    bool mIsStarted = false;
    // In a row, in which drops were drawn but nothing came of them and nothing fell.
    int mFruitlessFrames = 0;
    // The world height at which new items appear.
    float mFallPointY = 0;
};

}  // namespace kw

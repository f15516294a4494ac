#pragma once

#include "items/multicell/ToyItem.h"

namespace kw {

// One of the six one-cell toys. Those that reach the floor together leave it one after another.
class PuppetToyItem : public ToyItem {
    KW_TYPE(PuppetToyItem, ToyItem);

public:
    void SetData(BlockType type);

    BlockType AsBlockType() const override { return mPuppetToyType; }
    // So that a booster can break the jail over it.
    bool CanBeExplodedByBooster() const override { return mCurrentCell && mCurrentCell->HasJail(); }

    void PlayExplodeAudio() override;
    void PlayWrongMoveAnimation() override;

protected:
    bool CanBeRescuedFrom(const BlockSpace& cell) const override { return cell.GetIsFloor() && !cell.HasJail(); }
    float TakeRescueDelay() override;

private:
    // The toys that have begun their rescue just before the latest, and when that began.
    static inline int mDelayerCount = 0;
    static inline double mLastestActionTime = 0;

    BlockType mPuppetToyType = BlockType::Toy1;
};

}  // namespace kw

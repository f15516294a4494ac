#pragma once

#include "items/multicell/RoundGuardedItem.h"

namespace kw {

class Animator;

// An obstacle that hits never remove: it hands out the items of its goal, and turns inert once the level needs no more
// of them. Field: CurrentAnimator.
class JarItem : public RoundGuardedItem {
    KW_TYPE(JarItem, RoundGuardedItem);

public:
    int GetScore() const override { return 50; }
    bool CanGenerateScoreOnEachTryExplode() const override { return true; }

protected:
    bool TakeHit() final;
    virtual void OnCountedHit() { HandOut(); }
    virtual void OnTurnedInert() {}

    // Counts one item and throws it, with StartCollect. Without a widget for the goal it only scores.
    void HandOut();

    Ref<Animator> CurrentAnimator;
};

}  // namespace kw

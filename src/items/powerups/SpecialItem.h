#pragma once

#include "board/blocks/SpriteBaseItem.h"

namespace kw {

// The base of the power-ups, the combos and the lawnmower: an item that answers a hit with a timed blast.
class SpecialItem : public SpriteBaseItem {
    KW_TYPE(SpecialItem, SpriteBaseItem);

public:
    bool IsSpecialItem() const override { return true; }

    // The idle or appear animation, started right after creation.
    virtual void StartAnimation() {}
    void PlaySpecialItemCreationAnimation();
    void DisplayComboHintParticle(bool canGenerateCombo);

    // Flies into the cell of a combo, and is recycled there.
    Tween MoveToComboItem(BlockSpace& targetCell);
    // Fires the item without a tap, once `blockerTween` is done. It has to outlast the item's use, so it runs as the
    // board's work.
    Routine StartAutoExplode(Tween blockerTween = {});

    // The scan of the whole board grows no group from it.
    bool mCanNotJoinToCombo = false;
};

}  // namespace kw

#pragma once

#include "items/powerups/BombItem.h"
#include "items/powerups/Combo.h"

namespace kw {

// Two bombs merged: it shakes the board and hits the 7 by 7 square around it.
class DoubleBombItem : public Combo<BombItem, BlockType::DoubleBomb, BombItem::kScore> {
    KW_TYPE(DoubleBombItem, BombItem);

public:
    // Always in front of the board.
    void ArrangeSortingOrders(Sorting) override { BombItem::ArrangeSortingOrders(DefinedSorting::SpecialCombo); }

protected:
    Routine CoExplodeCells() override;
    void OnExplodeSelf() override;

private:
    void PlayDoubleBombExplodeParticle() const;
};

}  // namespace kw

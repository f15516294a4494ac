#pragma once

#include "board/BusyHold.h"

// The ways in which the board reaches items besides asking and hitting them. An item implements those it needs.

namespace kw {

class BlockSpace;
class SolidColorItem;

// Hears of every move and booster, once registered with Board::AddExplodeAwake.
class IExplodeAware {
public:
    // The move has been counted and nothing has exploded yet.
    virtual void RoundPrepare(int movesLeft) = 0;
    // The last blast of the move has ended. Only active items are told.
    virtual void ExplosionOccured(int movesLeft) = 0;

protected:
    ~IExplodeAware() = default;
};

// Turns in the first gravity frame after each move, once registered with Board::AddRotatePropertyBlock.
class IRotateProperty {
public:
    virtual void RotateOccured(int movesLeft) = 0;

protected:
    ~IRotateProperty() = default;
};

// Is charged by each cube of one colour that explodes or merges, once registered with Board::AddCharingPropertyBlock.
class IChargingProperty {
public:
    virtual void Charging(SolidColorItem& coloredItem) = 0;

protected:
    ~IChargingProperty() = default;
};

// Spreads into neighbouring cells, once registered with Board::AddIceBlock.
class IDyeingProperty {
public:
    virtual void Dyeing(BlockSpace& cellSelected) = 0;
    virtual void AnimationEnded() = 0;

protected:
    ~IDyeingProperty() = default;
};

// What touching power-ups merge into.
class IComboSpecialItem {
public:
    // The board has closed the cells of the merged power-ups to falls. They stay closed until the combo drops these.
    virtual void SetComboGroup(BusyHolds closedCells) = 0;
    // The points of one merged power-up.
    virtual void AddScore(int points) = 0;

protected:
    ~IComboSpecialItem() = default;
};

}  // namespace kw

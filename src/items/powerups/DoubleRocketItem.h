#pragma once

#include "items/powerups/Combo.h"
#include "items/powerups/RocketItem.h"

namespace kw {

// Two rockets merged: it clears its row and its column. ParentContainer shows until the four heads leave.
class DoubleRocketItem : public Combo<RocketItem, BlockType::DoubleRocket, RocketItem::kScore> {
    KW_TYPE(DoubleRocketItem, RocketItem);

public:
    void AfterPoolInit() override;

protected:
    Routine CoExplodeCells() override;
    void OnExplodeSelf() override;
};

}  // namespace kw

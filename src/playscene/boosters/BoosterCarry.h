#pragma once

#include <string_view>

#include "engine/scene/Component.h"

namespace kw {

// The picker of the start dialog, where the player chooses the power-ups to begin the level with. Its entries are the
// children "BOMB", "ROCKET" and "WINDBALL". The scripts give each its stock, and place what was chosen.
class BoosterCarry : public Component {
    KW_TYPE(BoosterCarry, Component);

public:
    // Shows one of its children: "Check" when chosen, else "AMOUNT" with the count in "TEXT", or "ADD" without any.
    struct CarryItem {
        void Prepare(bool isChecked, int num);
        // Without a stock nothing changes, and the result is false.
        bool Toggle();

        Ref<SceneObject> g;
        int mCountLeft = 0;
        bool mSelected = false;
    };

    CarryItem mBombItem;
    CarryItem mRocketItem;
    CarryItem mWindlyItem;

protected:
    void OnCreate() override;

private:
    CarryItem PrepareItem(std::string_view name) const;
};

}  // namespace kw

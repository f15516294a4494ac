#pragma once

#include "items/powerups/SpecialItem.h"

namespace kw {

// What the rocket and the double rocket share: a horizontal and a vertical body, each with two RocketHeads as its
// children. Fields: HorizontalAnimation, VerticalAnimation.
class RocketItem : public SpecialItem {
    KW_TYPE(RocketItem, SpecialItem);

public:
    static constexpr int kScore = 200;

    void ArrangeSortingOrders(Sorting sorting) override;
    void AfterPoolInit() override;

protected:
    static constexpr int kLaunchSound = 553;

    void ShowBodies(bool horizontal, bool vertical);
    // Sends the heads of the bodies that show off from the item's last cell. The sequence ends as the last of them
    // leaves the screen; their trails fade for `fadeSeconds` once all are past the grid.
    Sequence Launch(float fadeSeconds, bool hitOwnCell);

private:
    Ref<SceneObject> HorizontalAnimation;
    Ref<SceneObject> VerticalAnimation;
};

}  // namespace kw

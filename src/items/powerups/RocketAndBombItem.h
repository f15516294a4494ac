#pragma once

#include <vector>

#include "items/powerups/Combo.h"
#include "items/powerups/RocketItem.h"

namespace kw {

class Animator;
class RotorRocketItem;

// A bomb merged with rockets: it swells and launches six rockets, which clear three rows and three columns.
// Fields: BombBurredRenderer, BurredAnimator (optional, with the state "Blurred").
class RocketAndBombItem : public Combo<SpecialItem, BlockType::RocketAndBomb, RocketItem::kScore> {
    KW_TYPE(RocketAndBombItem, SpecialItem);

public:
    // It stays hidden until its blast.
    void StartAnimation() override { ParentContainer->SetActive(false); }
    // Always in front of the top bar.
    void ArrangeSortingOrders(Sorting) override;

protected:
    Routine CoExplodeCells() override;
    void OnExplodeSelf() override;

private:
    Routine CoBlur();
    std::vector<TaskCoroutine> LaunchRockets(const BlockSpace& center);
    Routine CoFly(Ref<RotorRocketItem> rocket, CellRef from);

    Ref<SpriteRenderer> BombBurredRenderer;
    Ref<Animator> BurredAnimator;
};

}  // namespace kw

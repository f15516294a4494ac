#pragma once

#include "board/blocks/ItemInterfaces.h"
#include "engine/core/Math.h"
#include "items/powerups/SpecialItem.h"

namespace kw {

class BorrowedEffect;

// The body, the charge bar and the trails of a lawnmower below this object, any of which may be missing.
class LawnmowerController : public Component {
    KW_TYPE(LawnmowerController, Component);

public:
    void SetColorsFill(Color color);
    // From 0 to 1.
    void SetBarFilling(float share);
    void ShowTrails(bool show);
    void Sort(Sorting sorting);
};

// The lawnmower, which nothing hits. Every cube of its colour that explodes or merges sends it a ray, and once enough
// have arrived it drives off the board the way it faces, hitting every cell as a rocket does, and penguins too.
class LawnmowerItem : public SpecialItem, public IChargingProperty {
    KW_TYPE(LawnmowerItem, SpecialItem);

public:
    // ColoredLawnmower has no colour, and is never charged. The rotation is counter-clockwise from facing up.
    void SetData(BlockType type, int rotation);

    BlockType AsBlockType() const override { return mColoredLawnmowerType; }
    int GetScore() const override { return 500; }
    bool IsSpecialItem() const override { return false; }
    bool CanFall() const override { return false; }
    bool CanBeTapped() const override { return false; }
    bool CanBeEffectedByWindBall() const override { return false; }
    bool CanBeExplodedBySpecialItem() const override { return false; }
    bool CanBeExplodedByBooster() const override { return false; }
    bool BoosterAnvilCanBeUsed() const override { return false; }
    bool BoosterRayGunCanBeUsed() const override { return false; }
    bool BoosterHammerCanBeUsed() const override { return false; }

    void Charging(SolidColorItem& coloredItem) override;
    void ArrangeSortingOrders(Sorting sorting) override;
    void OnBlockUiCreated(Level& level) override;
    void OnBeforeRemove() override;

protected:
    void OnCreate() override;
    Routine CoExplodeCells() override;
    bool ShouldIceWait() const override { return false; }

private:
    MatchColorType OwnColor() const { return BlockTypeExtension::AsMatchType(mColoredLawnmowerType); }
    Routine CoReceiveRay(BorrowedEffect ray, Tween flight);
    Routine CoDrive();
    void Mow(BlockSpace& cell);

    Ref<SceneObject> mPositionFixer;
    Ref<LawnmowerController> mLawnmowerController;
    BlockType mColoredLawnmowerType = BlockType::ColoredLawnmower;
    Direction mFixerDirection = Direction::None;
    // The rays that have arrived, and those that it takes.
    int mChargingCount = 0;
    int mChargingCountLeft = 0;
};

}  // namespace kw

#pragma once

#include "board/blocks/ItemInterfaces.h"
#include "items/ObstacleItem.h"

namespace kw {

class IceAnimatorWaiter;
class IceBlockItem;

// An obstacle of one hit that freezes a neighbouring cell when the board tells it to. The new ice has that cell at
// once, but stays hidden behind the item that it replaces until a sliding piece has covered both.
class SpreadingItem : public ObstacleItem, public IDyeingProperty {
    KW_TYPE(SpreadingItem, ObstacleItem);

public:
    bool CanBeTapped() const override { return true; }
    bool TryExplode() override;
    // Does nothing while a spread is running.
    void Dyeing(BlockSpace& cellSelected) final;
    // Ends the running spread, if there is one.
    void AnimationEnded() final;
    void AfterPoolInit() override;
    void OnBlockUiCreated(Level& level) override;
    void OnBeforeRemove() override;

protected:
    virtual void OnSpreadStarted() {}
    virtual void OnSpreadEnded() {}

private:
    struct Spread {
        CellRef target;
        Ref<IceAnimatorWaiter> mIceWaiter;
        Ref<IceBlockItem> mIceToBeEnabled;
        Ref<AbstractBlock> mItemToBeDestoyedAtAnimationEnd;
    };

    void Capture(BlockSpace& target, IceBlockItem& ice);

    // Without a target when none is running.
    Spread mSpread;
    // The item whose running spread has made this one.
    Ref<SpreadingItem> mSpreadedBy;
};

// Ice. Each block that it adds raises the level's ice goal.
class IceBlockItem : public SpreadingItem {
    KW_TYPE(IceBlockItem, SpreadingItem);

public:
    void SetData();
    void PlayIceCreationAnimation() const;

    BlockType AsBlockType() const override { return BlockType::Ice; }
    CollectGoal AsGoal() const override { return CollectGoal::Ice; }
    int GetScore() const override { return 20; }
    void PlayExplodeAudio() override;
    void PlayOnExplodeStartedAnimation() override;

protected:
    void OnSpreadEnded() override;
};

// The penguin, which spreads plain ice. Only a group beside it or a lawnmower removes it.
class PenguinItem : public SpreadingItem {
    KW_TYPE(PenguinItem, SpreadingItem);

public:
    void SetData();

    BlockType AsBlockType() const override { return BlockType::SuperIce; }
    CollectGoal AsGoal() const override { return CollectGoal::SuperIce; }
    int GetScore() const override { return 500; }
    bool CanBeExplodedBySpecialItem() const override { return false; }
    bool CanBeExplodedByBooster() const override { return false; }
    bool BoosterAnvilCanBeUsed() const override { return false; }
    bool BoosterRayGunCanBeUsed() const override { return false; }
    bool BoosterHammerCanBeUsed() const override { return false; }
    void PlayExplodeAudio() override;
    void PlayOnExplodeStartedAnimation() override;

protected:
    void OnSpreadStarted() override;
};

}  // namespace kw

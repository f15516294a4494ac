#pragma once

#include "board/blocks/AbstractBlock.h"

namespace kw {

// Fills one further cell of a MultiCellItem, so that the board meets an item there. It shows nothing and scores
// nothing; it answers for its master and passes the hits on.
class PlaceholderItem : public AbstractBlock {
    KW_TYPE(PlaceholderItem, AbstractBlock);

public:
    BlockType AsBlockType() const override { return mMaster->AsBlockType(); }
    CollectGoal AsGoal() const override { return mMaster->AsGoal(); }
    MatchColorType GetMatchType() const override { return MatchColorType::None; }
    int GetScore() const override { return 0; }
    bool IsPlaceholder() const override { return true; }

    bool CanBeTapped() const override { return false; }
    bool CanBeExplodedBySpecialItem() const override { return mMaster->CanBeExplodedBySpecialItem(); }
    bool CanBeExplodedByBooster() const override { return mMaster->CanBeExplodedByBooster(); }
    bool BoosterAnvilCanBeUsed() const override { return mMaster->BoosterAnvilCanBeUsed(); }
    bool BoosterRayGunCanBeUsed() const override { return mMaster->BoosterRayGunCanBeUsed(); }
    bool BoosterHammerCanBeUsed() const override { return mMaster->BoosterHammerCanBeUsed(); }
    bool CanExplodeDueToExplodeInNeigbour(MatchColorType color) override;

    void InformToBeExplodedBySpecialItem(std::int64_t idForSpecialItem, Direction comingFrom) override;
    bool TryExplode() override { return mMaster->TryExplode(); }
    void StartExplode() override { mMaster->StartExplode(); }

    void ArrangeSortingOrders(Sorting) override {}
    Sorting GetSorting() const override { return DefinedSorting::Borders; }

    // It is part of its master's object, and goes to the pool with that.
    void ReCycledSelf() override {}

    Ref<AbstractBlock> mMaster;
};

// Nothing hits the big doll, but it answers a tap.
class DollToy5FakeItem : public PlaceholderItem {
    KW_TYPE(DollToy5FakeItem, PlaceholderItem);

public:
    bool CanBeCollectedWithAnimation() const override { return mMaster->CanBeCollectedWithAnimation(); }
    // A reason passed on would keep the doll quiet when it is rescued.
    void InformToBeExplodedBySpecialItem(std::int64_t, Direction) override {}
    bool TryExplode() override { return false; }
    void PlayWrongMoveAnimation() override;
};

// The ring of the duck shelf takes the blasts that its centre refuses.
class DuckPatFakeItem : public PlaceholderItem {
    KW_TYPE(DuckPatFakeItem, PlaceholderItem);

public:
    bool CanBeExplodedBySpecialItem() const override { return true; }
    bool CanBeEffectedByWindBall() const override { return false; }
};

}  // namespace kw

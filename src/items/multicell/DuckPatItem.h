#pragma once

#include "items/multicell/StagedObstacle.h"

namespace kw {

class Animator;

// Shows the shelf and its ducks, the children "Duck-m11" to "Duck-m34". Rows count from the top, and ducks row by row
// from the left, both from 0.
class DuckPatItemController : public Component {
    KW_TYPE(DuckPatItemController, Component);

public:
    static constexpr int kRows = 3;
    static constexpr int kDucksPerRow = 4;
    static constexpr int kDucks = kRows * kDucksPerRow;

    void SetDuckColored(int row, Color color);
    // Stands the row's ducks up, asleep or awake.
    void SetDuckOffSprite(int row, bool duckIsOff);
    // Knocks a duck off.
    void SetDuckCrashSprite(int index, Color color);
    void Sort(Sorting sorting);

private:
    SceneObject& Duck(int index) const;
};

// A 3 x 3 shelf of twelve ducks, each of which counts for the goal as it is knocked off. Cubes hit it only in the
// colour of the row whose turn it is, which the cells' duck colours give. Field: DuckAnimator.
class DuckPatItem : public StagedObstacle {
    KW_TYPE(DuckPatItem, StagedObstacle);

public:
    DuckPatItem();

    BlockType AsBlockType() const override { return BlockType::DuckGenerator; }
    int GetScore() const override { return 2000; }
    bool CanBeExplodedBySpecialItem() const override { return false; }

    // The shelf collapses, and leaves its cells by itself.
    void StartExplode() override;
    void RoundPrepare(int movesLeft) override;
    void ExplosionOccured(int) override { MoveOnFromEmptyRow(); }
    void ArrangeSortingOrders(Sorting sorting) override;
    void OnBlockUiCreated(Level& level) override;

protected:
    void OnCreate() override;
    bool AcceptsNeighbour(MatchColorType color) override { return color == mColoredMatchType; }
    bool AcceptsHits() const override { return StagedObstacle::AcceptsHits() && !IsAtFloor(); }
    bool TakeHit() override;
    int LowestFloor() const override;
    void TransformToLayer() override;

private:
    MatchColorType DuckColorAt(int dx, int row) const;
    MatchColorType ShownColorOf(int row) const;
    void StartRow(int row);
    void MoveOnFromEmptyRow();
    Routine CoExplodeDuckShelf();

    Ref<SceneObject> DuckAnimator;
    Ref<DuckPatItemController> mDuckPatController;
    Ref<Animator> mDuckShelfAnimator;
    int mCurrentInRow = 0;
    MatchColorType mColoredMatchType = MatchColorType::None;
};

}  // namespace kw

#pragma once

#include "items/ObstacleItem.h"

namespace kw {

// The plain balloon, which any group pops. It falls, and is shuffled with the cubes.
class BalloonItem : public ObstacleItem {
    KW_TYPE(BalloonItem, ObstacleItem);

public:
    void SetData();

    BlockType AsBlockType() const override { return BlockType::Balloon; }
    CollectGoal AsGoal() const override { return CollectGoal::Balloon; }
    int GetScore() const override { return 20; }
    bool CanFall() const override { return true; }
    bool CanBeShuffled() const override { return true; }
    bool CanBeReplacedByBooster() const override { return true; }
    void PlayExplodeAudio() override;
    void PlayOnExplodeStartedAnimation() override;
    void ReactToUpperFall() override;

protected:
    MatchColorType OwnColor() const { return BlockTypeExtension::AsMatchType(AsBlockType()); }
};

// A balloon that, of all groups, only one of its own colour pops.
class ColoredBalloonItem : public BalloonItem {
    KW_TYPE(ColoredBalloonItem, BalloonItem);

public:
    // One of YellowBalloon to OrangeBalloon.
    void SetData(BlockType type);

    BlockType AsBlockType() const override { return mColoredBalloonType; }
    CollectGoal AsGoal() const override;
    int GetScore() const override { return 50; }
    bool CanExplodeDueToExplodeInNeigbour(MatchColorType color) override { return color == OwnColor(); }
    void PlayExplodeAudio() override;

private:
    BlockType mColoredBalloonType = BlockType::YellowBalloon;
};

}  // namespace kw

#pragma once

#include <cstdint>

#include "board/BlockType.h"

namespace kw {

class AbstractBlock;

// What a level can ask the player to collect. The cube goals are not in the order of MatchColorType.
// clang-format off
enum class CollectGoal : std::uint8_t {
    BlueCube = 0, RedCube, YellowCube, PurpleCube, OrangeCube, GreenCube,
    Coconut = 8, Mail, JapanDollsToy,
    Waffle = 12, JailCage, Piggy, Balloon, EasterEgg, Pumpkin, WoodStrip, CarvingCastle, DriftBottle, WoodLego,
    Rotor = 23, Windball, Bomb, Ice, SuperIce, SnowGlobe, ColoredPotion, DuckPat, Vase, Mimic, JarPhoto,
    ColoredMagent = 34, BinaryBag,
    YellowCactus = 50, RedCactus, BlueCactus, GreenCactus, PurpleCactus, OrangeCactus, ColoredCactus,
    YellowBalloon = 60, RedBalloon, BlueBalloon, GreenBalloon, PurpleBalloon, OrangeBalloon, ColoredBalloon,
    ToyGoal1 = 100, ToyGoal2, ToyGoal3, ToyGoal4, ToyGoal5, ToyGoal6, ToyGoal7, ToyGoal8, DragonGoal,
    None = 200,
};

// The slots of a board's goal counters.
enum class BoardUsedGoal {
    SolidColorBlock = 0, Bomb, WindBallBlock,
    ToyBlock1 = 3, ToyBlock2, ToyBlock3, ToyBlock4, ToyBlock5, ToyBlock6, ToyBlock7, ToyBlock8,
    BlocksCreated = 19,
    RotorBlock = 20, IceBlock, BalloonBlock, EasterEggBlock, PumpkinBlock, WaffleBlock, WoodLegoBlock, Mail,
    DuckPatBlock = 28, DriftBottleBlock, JailCageBlock,
    BlueCubeBlock = 31, RedCubeBlock, YellowCubeBlock, PurpleCubeBlock, OrangeCubeBlock, GreenCubeBlock,
    PiggyBlock = 37, JapanDollsToyBlock, SandCastleBlock, WoodStripBlock, SnowGlobeBlock, PenguinBlock,
    ColoredBalloon = 43,
    YellowCactusBlock = 45, RedCactusBlock, BlueCactusBlock, GreenCactusBlock, PurpleCactusBlock, OrangeCactusBlock,
    YellowBalloonBlock = 51, RedBalloonBlock, BlueBalloonBlock, GreenBalloonBlock, PurpleBalloonBlock,
    OrangeBalloonBlock = 56, VaseToyBlock, MimicToyBlock, BinaryBagBlock, MagentBlock, JarPhotoBlock,
    None = 63, ArrayCount,
};
// clang-format on

namespace CollectGoalExtension {

constexpr bool GoalIsColoredBalloon(CollectGoal goal) {
    return CollectGoal::YellowBalloon <= goal && goal <= CollectGoal::OrangeBalloon;
}

// Goals without a slot of their own share SolidColorBlock.
BoardUsedGoal AsBoardUsedGoal(CollectGoal goal);
// None without an item.
CollectGoal AsCollectGoal(const AbstractBlock* block);

}  // namespace CollectGoalExtension

namespace ToyGoalExtension {

// None for a type that is no toy.
CollectGoal AsToyGoal(BlockType type);

}  // namespace ToyGoalExtension

}  // namespace kw

#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace kw {

enum class MatchColorType : std::uint8_t { Yellow, Red, Blue, Green, Purple, Orange, None = 100 };
constexpr int kMatchColorCount = 6;

// Everything a cell can be or hold. The numbers matter: a coloured family is six consecutive values in the order
// of MatchColorType.
// clang-format off
enum class BlockType {
    Ghost = -2, Blocking = -1, Empty = 0,
    SolidColor1 = 1, SolidColor2, SolidColor3, SolidColor4, SolidColor5, SolidColor6,
    WindBall1 = 7, WindBall2, WindBall3, WindBall4, WindBall5, WindBall6,
    Toy1 = 13, Toy2, Toy3, Toy4, Toy5, Toy6, Toy7, Toy8,
    Ice = 21, SuperIce = 22, Bomb = 23,
    Group1 = 24, Group2, Group3, Group4, Group5, Group6, Group7, Group8, Group9, Group10,
    JapanDollsToy = 35, LegoBlock = 36, Rotor = 37, RotorVertical = 38, Coconut = 39,
    YellowBalloon = 41, RedBalloon, BlueBalloon, GreenBalloon, PurpleBalloon, OrangeBalloon,
    DriftBottle = 47, WoodStrip = 48, JarInbox = 49,
    YellowCactus = 51, RedCactus, BlueCactus, GreenCactus, PurpleCactus, OrangeCactus,
    WindBallAndRocket = 60, WindBallAndBomb, DoubleWindBall, DoubleBomb, DoubleRocket, RocketAndBomb,
    PaperPlane = 66, JarCameraBlock = 67, JarCameraFakedBlock = 68,
    BigDollToyU = 71, BigDollToyR, BigDollToyUR,
    SandCastleBlock = 80, SandCastleFakedBlock = 81,
    DragonToy = 84, DragonToyU, DragonToyR, DragonToyUR,
    Magent1x1 = 90, Magent2x2 = 91, Balloon = 92, EasterEgg = 93, EasterEggFakedBlock = 94,
    DuckGenerator = 95, DuckGeneratorFakedBlock = 96, Pumpkin = 98, Vase = 99, MimicToy = 100, SnowGlobe = 118,
    ColoredLawnmower = 120,
    YellowLawnmower = 121, RedLawnmower, BlueLawnmower, GreenLawnmower, PurpleLawnmower, OrangeLawnmower,
    FallArrow = 202,
};
// clang-format on

// The power-up that a large group leaves behind.
enum class SpecialItemType { Rocket = 0, Bomb = 1, WindBall = 2, None = 10 };

// What touching power-ups merge into.
enum class ComboType {
    DoubleWindBall = 3,
    WindBallAndBomb,
    WindBallAndRocket,
    DoubleBomb,
    RocketAndBomb,
    DoubleRocket,
    None = 10,
};

// What is destroying an item. Taps and neighbour hits carry None.
enum class ExplodeReason {
    None = 0,
    Anvil = 1,
    RayGun = 2,
    Hammer = 3,
    PinataToy = 4,
    Lawnmower = 8,
    Windball = 10,
    Rocket = 11,
    Bomb = 12,
    BombBombCombo = 13,
    RocketBombCombo = 14,
    PuzzlePuzzleCombo = 15,
    RocketRocketCombo = 16,
    PaperPlane = 17,
};

namespace BlockTypeExtension {

constexpr bool IsColor(MatchColorType color) {
    return color <= MatchColorType::Orange;
}
constexpr bool IsBetween(BlockType type, BlockType first, BlockType last) {
    return first <= type && type <= last;
}

// The position of a type in the family that begins with `first`, and the way back.
constexpr int IndexIn(BlockType first, BlockType type) {
    return static_cast<int>(type) - static_cast<int>(first);
}
constexpr BlockType Nth(BlockType first, int index) {
    return static_cast<BlockType>(static_cast<int>(first) + index);
}

constexpr bool IsSolidColorBlockType(BlockType type) {
    return IsBetween(type, BlockType::SolidColor1, BlockType::SolidColor6);
}
constexpr bool IsGroup(BlockType type) {
    return IsBetween(type, BlockType::Group1, BlockType::Group10);
}
constexpr bool IsToy(BlockType type) {
    return IsBetween(type, BlockType::Toy1, BlockType::Toy8);
}

// Ghost without a colour.
BlockType AsSolidColor(MatchColorType color);
// Blue without a colour.
BlockType AsWindBallType(MatchColorType color);
// The colour of a cube, wind ball, coloured balloon, cactus or coloured lawnmower.
MatchColorType AsMatchType(BlockType type);
SpecialItemType AsGeneratedSpecialItemType(BlockType type);
// The reason that the blast of an item of this type gives to what it hits.
ExplodeReason AsExplodeReasonComboSpecial(BlockType type);
// The tint of coloured items and their effects.
Color AsColoredSprite(MatchColorType color);

}  // namespace BlockTypeExtension

}  // namespace kw

/*
 * Translates between block types, colours, power-ups and blast reasons. Most of it is arithmetic
 * on the enum's numbers, so moving or reordering a coloured family there changes the results here.
 */
#include "board/BlockType.h"

#include <array>

namespace kw::BlockTypeExtension {

using enum BlockType;

BlockType AsSolidColor(MatchColorType color) {
    return IsColor(color) ? Nth(SolidColor1, static_cast<int>(color)) : Ghost;
}

BlockType AsWindBallType(MatchColorType color) {
    return IsColor(color) ? Nth(WindBall1, static_cast<int>(color)) : WindBall3;
}

MatchColorType AsMatchType(BlockType type) {
    // Tries each family by its first member. RedCactus is 52: it lies 51, 45 and 11 places from
    // the first three, all too far, but 1 place from YellowCactus, which gives Red.
    for (const BlockType yellow : {SolidColor1, WindBall1, YellowBalloon, YellowCactus, YellowLawnmower}) {
        const int index = IndexIn(yellow, type);
        if (index >= 0 && index < kMatchColorCount) return static_cast<MatchColorType>(index);
    }
    return MatchColorType::None;
}

SpecialItemType AsGeneratedSpecialItemType(BlockType type) {
    // The colour and the rotor's direction are lost here; a caller that needs them must keep the
    // block type.
    if (IsBetween(type, WindBall1, WindBall6)) return SpecialItemType::WindBall;
    if (type == Rotor || type == RotorVertical) return SpecialItemType::Rocket;
    return type == Bomb ? SpecialItemType::Bomb : SpecialItemType::None;
}

ExplodeReason AsExplodeReasonComboSpecial(BlockType type) {
    if (IsBetween(type, YellowLawnmower, OrangeLawnmower)) return ExplodeReason::Rocket;
    switch (type) {
        case Bomb: return ExplodeReason::Bomb;
        case Rotor: return ExplodeReason::Rocket;
        case DoubleWindBall: return ExplodeReason::PuzzlePuzzleCombo;
        case DoubleBomb: return ExplodeReason::BombBombCombo;
        case DoubleRocket: return ExplodeReason::RocketRocketCombo;
        case RocketAndBomb: return ExplodeReason::RocketBombCombo;
        case PaperPlane: return ExplodeReason::PaperPlane;
        default: return ExplodeReason::None;
    }
}

Color AsColoredSprite(MatchColorType color) {
    constexpr auto rgb = [](float red, float green, float blue) { return Color{red / 255, green / 255, blue / 255}; };
    // In the order of MatchColorType, whose value is the index; a new colour needs its tint at the
    // same place.
    constexpr std::array kTints{rgb(254, 230, 56), rgb(255, 80, 74),  rgb(38, 182, 255),
                                rgb(60, 208, 12),  rgb(162, 72, 224), rgb(255, 168, 36)};
    constexpr Color kColorless = rgb(198, 225, 238);

    if (IsColor(color)) return kTints[static_cast<std::size_t>(color)];
    // None gets a pale tint, and a value that is neither None nor a colour becomes fully
    // transparent.
    return color == MatchColorType::None ? kColorless : kWhite.WithAlpha(0);
}

}  // namespace kw::BlockTypeExtension

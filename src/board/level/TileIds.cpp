/*
 * Translates the numeric tile ids of level files into block types and cell covers. Board tiles are
 * looked up in one table of id ranges, through which MapValue and IsKnown both go, while covers
 * have ids of their own that IsCover tests and ApplyCover writes into a cell.
 */
#include "board/level/TileIds.h"

#include <algorithm>

#include "board/BlockSpace.h"
#include "foundation/FWDebugUtil.h"

namespace kw::TileIds {
namespace {

using enum BlockType;
using BlockTypeExtension::Nth;

// Consecutive tile ids from `firstId` that stand for consecutive types.
struct Tiles {
    int firstId;
    BlockType firstType;
    int count = 1;
    // Degree and layers hold for the whole run of ids, so a run that differs in either needs its
    // own row, as the two cactus rows show.
    int degree = 0;
    int layers = 1;
};

// The colour runs sit close to other ids: with a seventh colour, the run from 1 would also take 7,
// which is JarInbox, and Find would return the colour.
constexpr int kColors = kMatchColorCount;
constexpr int kDropGroups = 10;

// clang-format off
constexpr Tiles kTiles[] = {
    {0, Ghost}, {101, Empty}, {202, FallArrow}, {90, Group1, kDropGroups},

    {1, SolidColor1, kColors}, {41, WindBall1, kColors}, {23, Bomb}, {36, Rotor}, {38, RotorVertical},
    {55, PaperPlane},

    {7, JarInbox}, {8, DriftBottle}, {9, WoodStrip}, {14, Pumpkin}, {21, Coconut}, {25, JapanDollsToy},
    {27, SnowGlobe}, {34, LegoBlock}, {35, Balloon}, {56, Ice}, {57, SuperIce}, {58, Vase}, {59, MimicToy},
    {191, Magent1x1}, {122, YellowBalloon, kColors},
    {71, YellowCactus, kColors}, {181, YellowCactus, kColors, 0, 2},

    {61, Toy3}, {62, Toy4}, {63, Toy1}, {64, Toy2}, {66, Toy6}, {67, Toy7}, {68, Toy8},
    {51, Toy5}, {52, BigDollToyU}, {53, BigDollToyUR}, {54, BigDollToyR},

    {28, JarCameraBlock}, {29, JarCameraFakedBlock}, {30, JarCameraFakedBlock}, {31, JarCameraFakedBlock},
    {81, SandCastleBlock}, {82, SandCastleFakedBlock}, {83, SandCastleFakedBlock}, {84, SandCastleFakedBlock},
    {15, EasterEgg}, {39, EasterEgg}, {85, EasterEgg},
    {86, EasterEggFakedBlock}, {87, EasterEggFakedBlock}, {88, EasterEggFakedBlock},
    {111, DuckGeneratorFakedBlock}, {112, DuckGeneratorFakedBlock}, {113, DuckGeneratorFakedBlock},
    {114, DuckGeneratorFakedBlock}, {115, DuckGenerator},           {116, DuckGeneratorFakedBlock},
    {117, DuckGeneratorFakedBlock}, {118, DuckGeneratorFakedBlock}, {119, DuckGeneratorFakedBlock},

    {141, YellowLawnmower, kColors, 0},   {147, ColoredLawnmower, 1, 0},
    {151, YellowLawnmower, kColors, 270}, {157, ColoredLawnmower, 1, 270},
    {161, YellowLawnmower, kColors, 180}, {167, ColoredLawnmower, 1, 180},
    {171, YellowLawnmower, kColors, 90},  {177, ColoredLawnmower, 1, 90},
};
// clang-format on

enum CoverTile {
    // Cover ids overlap the board's: 39 is Waffle2 here but an EasterEgg in kTiles, so the layer a
    // tile comes from decides which lookup applies.
    JailCage = 24,
    JailLocked = 26,
    Waffle = 37,
    Waffle2 = 39,
    DuckColorYellow = 131,
    DuckColorOrange = 136,
    BinaryBagClose = 195,
    BinaryBagOpen = 196,
};

// The first row whose range holds the id wins, so ranges must not overlap.
const Tiles* Find(int tileId) {
    const auto* found = std::ranges::find_if(
        kTiles, [&](const Tiles& tiles) { return tileId >= tiles.firstId && tileId < tiles.firstId + tiles.count; });
    return found == std::end(kTiles) ? nullptr : found;
}

}  // namespace

BlockDescription MapValue(int tileId) {
    if (const Tiles* tiles = Find(tileId)) {
        // The offset into the run picks the type: 95 lies in the row from 90, so it gives the type
        // five after Group1.
        return {Nth(tiles->firstType, tileId - tiles->firstId), tiles->degree, tiles->layers};
    }
    FWDebugUtil::Log("Unknown Block Type:{0}", tileId);
    // An unknown id gives a default description, not an error; callers that must tell the
    // difference ask IsKnown.
    return {};
}

// True for 0 as well, since a hole has a row of its own.
bool IsKnown(int tileId) {
    return Find(tileId) != nullptr;
}

// 0, a cell without a cover, is not one. Keep the ids in step with ApplyCover, which passes over
// others silently.
bool IsCover(int tileId) {
    switch (tileId) {
        case Waffle:
        case Waffle2:
        case JailCage:
        case JailLocked:
        case BinaryBagClose:
        case BinaryBagOpen: return true;
        default: return tileId >= DuckColorYellow && tileId <= DuckColorOrange;
    }
}

// Each kind of cover writes its own field and leaves the rest alone, so covers of several layers
// can lie on one cell.
void ApplyCover(int tileId, BlockSpace& cell) {
    switch (tileId) {
        case Waffle: cell.mWaffleLayerCount = 1; break;
        case Waffle2: cell.mWaffleLayerCount = 2; break;
        case JailCage: cell.mJailLayerCount = 1; break;
        case JailLocked: cell.mJailLayerCount = 2; break;
        case BinaryBagClose: cell.mBinaryBagCount = BagState::Closed; break;
        case BinaryBagOpen: cell.mBinaryBagCount = BagState::Open; break;
        default:
            if (tileId >= DuckColorYellow && tileId <= DuckColorOrange) {
                // 131 gives SolidColor1 itself, 133 the type two after it.
                cell.mDuckCreatorId = Nth(SolidColor1, tileId - DuckColorYellow);
            }
    }
}

}  // namespace kw::TileIds

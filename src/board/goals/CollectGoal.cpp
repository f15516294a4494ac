/*
 * Translates blocks and toy types into goals, and goals into counter slots. Runs of consecutive
 * goals sit in one constant table, and a lookup keeps the goal's offset within its run. The result
 * indexes the counter array, so a goal outside the table still needs a slot and gets the shared
 * one.
 */
#include "board/goals/CollectGoal.h"

#include "board/blocks/AbstractBlock.h"

namespace kw {
namespace {

using enum CollectGoal;
using Slot = BoardUsedGoal;

// Consecutive goals that count into consecutive slots.
struct SlotRange {
    CollectGoal first;
    CollectGoal last;
    Slot firstSlot;
};

constexpr SlotRange Single(CollectGoal goal, Slot slot) {
    return {goal, goal, slot};
}

// Within a range both enums must list their members in the same order, since only the ends are
// named here. Reordering one enum alone would credit the wrong slot.
constexpr SlotRange kSlots[] = {
    {BlueCube, GreenCube, Slot::BlueCubeBlock},
    {YellowCactus, OrangeCactus, Slot::YellowCactusBlock},
    {YellowBalloon, OrangeBalloon, Slot::YellowBalloonBlock},
    {ToyGoal1, ToyGoal8, Slot::ToyBlock1},
    Single(Mail, Slot::Mail),
    Single(JapanDollsToy, Slot::JapanDollsToyBlock),
    Single(Waffle, Slot::WaffleBlock),
    Single(JailCage, Slot::JailCageBlock),
    Single(Piggy, Slot::PiggyBlock),
    Single(Balloon, Slot::BalloonBlock),
    Single(EasterEgg, Slot::EasterEggBlock),
    Single(Pumpkin, Slot::PumpkinBlock),
    Single(WoodStrip, Slot::WoodStripBlock),
    Single(CarvingCastle, Slot::SandCastleBlock),
    Single(DriftBottle, Slot::DriftBottleBlock),
    Single(WoodLego, Slot::WoodLegoBlock),
    Single(Rotor, Slot::RotorBlock),
    Single(Windball, Slot::WindBallBlock),
    Single(Bomb, Slot::Bomb),
    Single(Ice, Slot::IceBlock),
    Single(SuperIce, Slot::PenguinBlock),
    Single(SnowGlobe, Slot::SnowGlobeBlock),
    Single(DuckPat, Slot::DuckPatBlock),
    Single(Vase, Slot::VaseToyBlock),
    Single(Mimic, Slot::MimicToyBlock),
    Single(JarPhoto, Slot::JarPhotoBlock),
    Single(ColoredMagent, Slot::MagentBlock),
    Single(BinaryBag, Slot::BinaryBagBlock),
    Single(ColoredBalloon, Slot::ColoredBalloon),
    Single(None, Slot::None),
};

}  // namespace

BoardUsedGoal CollectGoalExtension::AsBoardUsedGoal(CollectGoal goal) {
    for (const auto& [first, last, firstSlot] : kSlots) {
        if (first <= goal && goal <= last) {
            // GreenCactus is 53 in a range that starts at 50 with slot 45, so it gets 45 + 53 - 50
            // = 48, GreenCactusBlock.
            return static_cast<Slot>(static_cast<int>(firstSlot) + static_cast<int>(goal) - static_cast<int>(first));
        }
    }
    // Reached by Coconut, ColoredPotion, ColoredCactus and DragonGoal, whose counts therefore mix.
    return Slot::SolidColorBlock;
}

CollectGoal CollectGoalExtension::AsCollectGoal(const AbstractBlock* block) {
    return block ? block->AsGoal() : None;
}

CollectGoal ToyGoalExtension::AsToyGoal(BlockType type) {
    // The check comes first because an offset from Toy1 means nothing for other types.
    if (!BlockTypeExtension::IsToy(type)) return None;
    return static_cast<CollectGoal>(static_cast<int>(ToyGoal1) + BlockTypeExtension::IndexIn(BlockType::Toy1, type));
}

}  // namespace kw

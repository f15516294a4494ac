/*
 * Turns the properties of a level file into fields of a Level by way of tables that pair each
 * target with its spellings. The reader and the key queries go through the same tables, so a
 * spelling added to a number or goal row is both read and accepted by the level check. Once all
 * keys are read, star scores that are not complete are worked out from the move limit.
 */
#include "board/level/MapProperties.h"

#include <algorithm>
#include <array>

#include "board/level/Level.h"
#include "engine/core/Math.h"
#include "engine/core/Text.h"

namespace kw {
namespace {

// Points for each move of the limit: 25 moves give stars at 2000, 20000 and 40000.
constexpr double kStarOnePerMove = 80;
constexpr double kStarTwoPerMove = 800;
constexpr double kStarThreePerMove = 1600;

// A property and its spellings.
template <class Target>
struct Property {
    Target target;
    // Rows with fewer than four spellings leave the remaining slots as empty views.
    std::array<std::string_view, 4> keys;

    // An empty key would otherwise match the unused slots of a row.
    bool Has(std::string_view key) const { return !key.empty() && std::ranges::count(keys, key) > 0; }
};

// "star1" stands in two rows on purpose: it sets the score goal as well as the first star, so a
// reader of this table must not stop at the first match.
constexpr Property<int Level::*> kNumbers[] = {
    {&Level::MoveGoal, {"maxMoves"}},
    {&Level::PercentGoal, {"percentGoal", "percent"}},
    {&Level::ScoreGoal, {"scoreGoal", "score", "star1"}},
    {&Level::StarOne, {"star1"}},
    {&Level::StarTwo, {"star2"}},
    {&Level::StarThree, {"star3"}},
    {&Level::LawnmowerHP, {"planeHP"}},
};

using enum CollectGoal;

// Each spelling belongs to one goal only, so the first match in GoalOfKey and the full scan in
// ReadProperty agree. Keep it so when adding a row.
constexpr Property<CollectGoal> kGoals[] = {
    // The first four toys cross over, as their tile ids do.
    {ToyGoal3, {"doll1Goal", "toy1"}},
    {ToyGoal4, {"doll2Goal", "toy2"}},
    {ToyGoal1, {"doll3Goal", "toy3"}},
    {ToyGoal2, {"doll4Goal", "toy4"}},
    {ToyGoal5, {"bigDoll5Goal", "toy5"}},
    {ToyGoal6, {"doll6Goal", "toy6"}},
    {ToyGoal7, {"doll7Goal", "toy7"}},
    {ToyGoal8, {"doll8Goal", "toy8"}},
    {DragonGoal, {"dragonGoal", "dragon"}},
    {Ice, {"iceGoal", "ice"}},
    {EasterEgg, {"eggGoal", "egg"}},
    {Pumpkin, {"pumpkinGoal", "pumpkin"}},
    {Mail, {"mailboxGoal", "mailbox"}},
    {Coconut, {"nutGoal", "coconut"}},
    {Balloon, {"balloonGoal", "ballGoal", "balloon"}},
    {Waffle, {"bubbleGoal", "waffleGoal", "bubble"}},
    {WoodLego, {"woodboxGoal", "woodbox", "woodboxLego"}},
    {YellowBalloon, {"yellowBalloonGoal", "yellowBalloon"}},
    {RedBalloon, {"redBalloonGoal", "redBalloon"}},
    {BlueBalloon, {"blueBalloonGoal", "blueBalloon"}},
    {GreenBalloon, {"greenBalloonGoal", "greenBalloon"}},
    {PurpleBalloon, {"purpleBalloonGoal", "purpleBalloon"}},
    {OrangeBalloon, {"orangeBalloonGoal", "orangeBalloon"}},
    {ColoredBalloon, {"colorBalloonGoal", "colorBalloon"}},
    {JailCage, {"cageGoal", "jailGoal", "jail", "cage"}},
    {BlueCube, {"blueCubeGoal", "bluecube"}},
    {RedCube, {"redCubeGoal", "redcube"}},
    {GreenCube, {"greenCubeGoal", "greencube"}},
    {YellowCube, {"yellowCubeGoal", "yellowcube"}},
    {PurpleCube, {"purpleCubeGoal", "purplecube"}},
    {OrangeCube, {"orangeCubeGoal", "orangecube"}},
    {Rotor, {"rotorGoal", "rotor"}},
    {Bomb, {"bombGoal", "bomb"}},
    {Windball, {"pinataGoal", "puzzleGoal", "puzzle"}},
    {Piggy, {"rockGoal", "piggyGoal", "piggy"}},
    {YellowCactus, {"yellowCactusGoal", "yellowCactus"}},
    {RedCactus, {"redCactusGoal", "redCactus"}},
    {BlueCactus, {"blueCactusGoal", "blueCactus"}},
    {GreenCactus, {"greenCactusGoal", "greenCactus"}},
    {PurpleCactus, {"purpleCactusGoal", "purpleCactus"}},
    {OrangeCactus, {"orangeCactusGoal", "orangeCactus"}},
    {ColoredCactus, {"colorCactusGoal", "colorCactus"}},
    {DuckPat, {"duckGoal", "duck"}},
    {CarvingCastle, {"castleGoal", "castle"}},
    {DriftBottle, {"mailGoal", "mailBottle"}},
    {WoodStrip, {"woodcrossGoal", "woodcross"}},
    {JapanDollsToy, {"matryGoal", "japanDolls", "matry"}},
    {Vase, {"vaseGoal", "vase"}},
    {Mimic, {"mimicGoal", "mimic"}},
    {SnowGlobe, {"snowGoal", "snowglobe"}},
    {SuperIce, {"penguinGoal", "penguin"}},
    {JarPhoto, {"cameraGoal", "photo"}},
    {ColoredMagent, {"magnetGoal", "magnet"}},
    {BinaryBag, {"bagGoal", "bag"}},
};

// ReadProperty compares with these names one by one instead of walking this list. A key added here
// alone would count as known and yet set nothing.
constexpr std::string_view kTexts[] = {"ground", "background", "fullColumnBlaster", "fullVacuum"};

// Keys of levels that the reader knows and leaves out.
constexpr std::string_view kIgnored[] = {"chargeColumnBlaster", "chargeVacuum", "chargeBomb",
                                         "chargePinata",        "chargeRotor",  "stage"};

// Calls `visit` with every key that the reader knows, until it answers true.
bool AnyMapKey(const auto& visit) {
    // Generic because the two tables hold different target types. The empty slots are skipped so
    // that `visit` sees real spellings only.
    const auto anyOf = [&](const auto& properties) {
        return std::ranges::any_of(properties, [&](const auto& property) {
            return std::ranges::any_of(property.keys, [&](std::string_view key) { return !key.empty() && visit(key); });
        });
    };
    return anyOf(kNumbers) || anyOf(kGoals) || std::ranges::any_of(kTexts, visit) ||
           std::ranges::any_of(kIgnored, visit);
}

// Matching is exact in case, and an unknown key changes nothing. Keys are applied in the order
// they come, so of "percent" and "percentGoal" the later one stays.
void ReadProperty(std::string_view key, TiledValue value, Level& level) {
    for (const auto& number : kNumbers) {
        if (number.Has(key)) level.*number.target = value.Integer();
    }
    for (const auto& goal : kGoals) {
        if (goal.Has(key)) level.SetGoalTarget(goal.target, value.Integer());
    }
    if (key == "ground") level.GroundImageName = value.Text();
    if (key == "background") level.BackgroundImageName = value.Text();
    // Both keys write the same flag, and any text but "yes" clears it: a "no" that comes after a
    // "yes" under the other key switches it off.
    if (key == "fullColumnBlaster" || key == "fullVacuum") level.FullColumnBlaster = value.Text() == "yes";
}

}  // namespace

bool IsWholeNumberKey(std::string_view key) {
    // The first test asks whether there is a goal at all, not what its enum value is.
    return GoalOfKey(key) || std::ranges::any_of(kNumbers, [&](const auto& number) { return number.Has(key); });
}

std::optional<CollectGoal> GoalOfKey(std::string_view key) {
    const auto* found = std::ranges::find_if(kGoals, [&](const auto& goal) { return goal.Has(key); });
    return found == std::end(kGoals) ? std::nullopt : std::optional(found->target);
}

bool IsMapKey(std::string_view key) {
    return AnyMapKey([&](std::string_view known) { return known == key; });
}

std::optional<std::string_view> MapKeyIgnoringCase(std::string_view key) {
    std::optional<std::string_view> found;
    // The answer of AnyMapKey is not needed, since the visitor keeps the match itself and returns
    // true to end the search. For "blueCube" it finds "bluecube". A key that is already exact is
    // found too, so callers ask IsMapKey first.
    AnyMapKey([&](std::string_view known) {
        if (EqualsIgnoreCase(known, key)) found = known;
        return found.has_value();
    });
    // The view points at a literal of the tables, so it outlives the call.
    return found;
}

void ReadMapProperties(TiledValue properties, Level& level) {
    for (const auto& [key, value] : properties.Members()) ReadProperty(key, value, level);

    // The stars are given all three or not at all.
    if (level.StarOne != 0 && level.StarTwo != 0 && level.StarThree != 0) return;
    // This has to wait until all keys are read, since "maxMoves" may come after the stars. One
    // star left at 0 replaces all three, and the score goal with them, even if the file gave it.
    // The products are doubles because an int could overflow: from 1342178 moves on, the third
    // star passes 2147483647.
    level.StarOne = level.ScoreGoal = Saturate<int>(kStarOnePerMove * level.MoveGoal);
    level.StarTwo = Saturate<int>(kStarTwoPerMove * level.MoveGoal);
    level.StarThree = Saturate<int>(kStarThreePerMove * level.MoveGoal);
}

}  // namespace kw

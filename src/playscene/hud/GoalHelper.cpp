/*
 * Decides which of a level's goals are shown, in what order and with which sprite. GetShownGoals
 * filters the level's goals, sorts them by RankOf and cuts the list to the places there are.
 * GetGoalSprite looks a goal up in kIcons and gets the sprite from AssetPoolSprite by atlas and
 * name.
 */
#include "playscene/hud/GoalHelper.h"

#include <algorithm>
#include <string_view>

#include "board/level/Level.h"
#include "resources/caches/AssetPoolSprite.h"

namespace kw::GoalHelper {
namespace {

using enum CollectGoal;

// One row of the icon table, which ties a goal to the two names that AssetPoolSprite is asked for.
struct GoalIcon {
    CollectGoal goal;
    std::string_view atlas;
    std::string_view sprite;
};

constexpr std::string_view kCubes = "BlocksCube";
constexpr std::string_view kItems = "BlocksItem";

// The search takes the first row that matches, so a second row for the same goal would have no
// effect. Rotor, Bomb and Windball have no row and get a null sprite.
constexpr GoalIcon kIcons[] = {
    {BlueCube, kCubes, "Blocks-Cube-Blue-0"},
    {RedCube, kCubes, "Blocks-Cube-Red-0"},
    {YellowCube, kCubes, "Blocks-Cube-Yellow-0"},
    {PurpleCube, kCubes, "Blocks-Cube-Purple-0"},
    {OrangeCube, kCubes, "Blocks-Cube-Orange-0"},
    {GreenCube, kCubes, "Blocks-Cube-Green-0"},
    {Coconut, kCubes, "Blocks-coconut-1"},
    {Mail, kItems, "Blocks-jar"},
    {JapanDollsToy, kItems, "Blocks-Item-ball-r-3"},
    {Waffle, kItems, "Blocks-Item-Bubble-1"},
    {JailCage, kItems, "Blocks-Item-bars-1"},
    {Balloon, kCubes, "Blocks-Ball-1"},
    {EasterEgg, kItems, "Blocks-Item-EasterEgg"},
    {Pumpkin, kItems, "Blocks-Item-Pumpkin"},
    {WoodStrip, kItems, "Blocks-Item-wood-3"},
    {CarvingCastle, kItems, "Blocks-Item-castle"},
    {DriftBottle, kItems, "Blocks-Item-bottle-1"},
    {WoodLego, kCubes, "Blocks-Item-Lego-0"},
    {Ice, kItems, "Blocks-Item-Ice-1"},
    {SuperIce, kItems, "Blocks-Item-SuperIce"},
    {SnowGlobe, kItems, "Blocks-Item-SnowGlobe"},
    {DuckPat, kItems, "Blocks-Item-Duck-Goal"},
    {Vase, kItems, "Blocks-Item-Vase-3"},
    {Mimic, kCubes, "Blocks-Item-Mimic-cube"},
    {JarPhoto, kItems, "Blocks-jar-r"},
    {ColoredMagent, kItems, "Blocks-Item-Magent"},
    {BinaryBag, kItems, "Blocks-Item-BinaryStone"},
    {YellowCactus, kCubes, "Blocks-Cactus-Yellow"},
    {RedCactus, kCubes, "Blocks-Cactus-Red"},
    {BlueCactus, kCubes, "Blocks-Cactus-Blue"},
    {GreenCactus, kCubes, "Blocks-Cactus-Green"},
    {PurpleCactus, kCubes, "Blocks-Cactus-Purple"},
    {OrangeCactus, kCubes, "Blocks-Cactus-Orange"},
    {YellowBalloon, kCubes, "Blocks-Balloon-yellow"},
    {RedBalloon, kCubes, "Blocks-Balloon-red"},
    {BlueBalloon, kCubes, "Blocks-Balloon-blue"},
    {GreenBalloon, kCubes, "Blocks-Balloon-green"},
    {PurpleBalloon, kCubes, "Blocks-Balloon-purple"},
    {OrangeBalloon, kCubes, "Blocks-Balloon-orange"},
    {ColoredBalloon, kCubes, "Blocks-Item-Balloon-any"},
    {ToyGoal1, kItems, "Blocks-Item-Toy-1"},
    {ToyGoal2, kItems, "Blocks-Item-Toy-2"},
    {ToyGoal3, kItems, "Blocks-Item-Toy-3"},
    {ToyGoal4, kItems, "Blocks-Item-Toy-4"},
    {ToyGoal5, kItems, "Blocks-Item-Toy-Goal-5"},
    {ToyGoal6, kItems, "Blocks-Item-Toy-6"},
    {ToyGoal7, kItems, "Blocks-Item-Toy-7"},
    {ToyGoal8, kItems, "Blocks-Item-Toy-8"},
};

// Goals of one rank keep the order of the level file.
enum class Rank { Bubbles, Jails, Bags, Items, Rockets, Bombs, WindBalls, Cubes };

// The sort compares the ranks by their order in the enum, so moving an entry of Rank moves its
// goals on screen.
Rank RankOf(CollectGoal goal) {
    switch (goal) {
        case Waffle: return Rank::Bubbles;
        case JailCage: return Rank::Jails;
        case BinaryBag: return Rank::Bags;
        case Rotor: return Rank::Rockets;
        case Bomb: return Rank::Bombs;
        case Windball: return Rank::WindBalls;
        // Depends on the order of CollectGoal: a goal without a case above counts as a cube if it
        // does not come after GreenCube. A new goal placed before GreenCube needs its own case,
        // unless it is a cube.
        default: return goal <= GreenCube ? Rank::Cubes : Rank::Items;
    }
}

// Names the same goals as the last three cases of RankOf. A new power-up has to be entered in both
// places, or LeftOut would not remove it.
bool IsPowerUp(CollectGoal goal) {
    return goal == Rotor || goal == Bomb || goal == Windball;
}

}  // namespace

std::shared_ptr<Sprite> GetGoalSprite(CollectGoal goal) {
    const auto icon = std::ranges::find(kIcons, goal, &GoalIcon::goal);
    return icon == std::end(kIcons) ? nullptr : AssetPoolSprite::GetSprite(icon->atlas, icon->sprite);
}

std::vector<CollectGoal> GetShownGoals(const Level& level, PowerUpGoals powerUps) {
    std::vector<CollectGoal> goals;
    for (const GoalTarget& entry : level.mCollectGoalsDic) {
        if (powerUps == PowerUpGoals::Shown || !IsPowerUp(entry.goal)) goals.push_back(entry.goal);
    }
    // From GreenCube, Bomb, Waffle, JailCage, BinaryBag the sort makes Waffle, JailCage,
    // BinaryBag, Bomb, GreenCube, and the cut then drops GreenCube. With power-ups left out, Bomb
    // is gone before the sort and GreenCube keeps a place. The sort has to be stable to keep the
    // file's order within a rank.
    std::ranges::stable_sort(goals, {}, RankOf);
    if (goals.size() > kMostGoalsShown) goals.resize(kMostGoalsShown);
    return goals;
}

}  // namespace kw::GoalHelper

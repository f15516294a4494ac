/*
 * Checks the grid, the covers on cells, the lifetime of a level and the counting of goals on very
 * small boards. A test builds its level with TestLevel, takes cells or the board out of it and
 * calls the rules directly, so no move is played. Rows of letters are written from the top, while
 * y counts up from the bottom, so (0, 0) is the bottom left cell. Plain references into a level
 * hold while something owns that level. Step ends a frame, which matters to the rules for jails
 * and bubble scores.
 */
#include <set>

#include "board/CircleExplosionHelper.h"
#include "board/goals/CollectGoalHelper.h"
#include "board/level/Level.h"
#include "engine/core/Enum.h"
#include "support/EngineTest.h"
#include "support/TestLevel.h"

namespace kw {
namespace {

using testing::ElementsAre;
using GridTest = EngineTest;
using GoalsTest = EngineTest;

// The hole in the middle still has a BlockSpace and can serve as the centre, while the walk visits
// just the eight cells around it.
TEST_F(GridTest, DirectionsAndNeighboursAgree) {
    const auto level = TestLevel({"...", ".#.", "..."}).Build();
    const BlockSpaceGrid& grid = level->CurrentBoard.CurrentBlockSpaceGrid;
    const auto at = [&](int x, int y) { return grid.GetBlockSpace(x, y); };

    for (const BlockSpace* cell : grid.WalkOnExistings()) {
        // GetDirectionTo gives the direction that leads from its argument to the cell it is called
        // on, so following it from the centre must end at that same cell.
        EXPECT_EQ(grid.GetBlockSpaceWithDirection(*at(1, 1), cell->GetDirectionTo(at(1, 1))), cell);
    }
    // From (0, 1) to (2, 0) is two columns right and one row down: unequal distances still give
    // the plain diagonal.
    EXPECT_EQ(at(2, 0)->GetDirectionTo(at(0, 1)), Direction::RightDown);
    EXPECT_EQ(at(0, 0)->GetDirectionTo(at(0, 0)), Direction::None);
    EXPECT_FALSE(grid.GetBlockSpaceWithDirection(*at(0, 2), Direction::Up));
    // The order is up, down, left, right. A neighbour off the board is left out, not returned as
    // null, so (0, 1) below has three.
    EXPECT_THAT(grid.AroundWithoutCorners(*at(1, 1)), ElementsAre(at(1, 2), at(1, 0), at(0, 1), at(2, 1)));
    EXPECT_THAT(grid.AroundWithoutCorners(*at(0, 1)), ElementsAre(at(0, 2), at(0, 0), at(1, 1)));
}

TEST_F(GridTest, RingsSurroundTheirCentre) {
    const auto level = TestLevel(9, std::vector(81, 101)).Build();
    const BlockSpace& corner = *level->CurrentBoard.CurrentBlockSpaceGrid.GetBlockSpace(8, 0);

    // A corner sees a quarter of each ring: the cells on its two edges stand for two offsets, the others for four.
    std::vector<int> offsetsPerRing;
    for (const auto& [ring, cells] : CircleExplosionHelper::Calculate(corner)) {
        int& offsets = offsetsPerRing.emplace_back();
        // The nearest ring holds (7, 0), (8, 1) and (7, 1), which makes 2 + 2 + 4 = 8 offsets.
        for (const CellRef& cell : cells) offsets += cell->X == corner.X || cell->Y == corner.Y ? 2 : 4;
    }
    // The sums add up to 288, or 17 * 17 - 1: the square of offsets up to 8 either way, less the
    // centre.
    EXPECT_THAT(offsetsPerRing, ElementsAre(8, 12, 16, 24, 36, 40, 40, 44, 36, 32));

    const auto small = TestLevel({"...", ".#.", "..."}).Build();
    const auto rings = CircleExplosionHelper::Calculate(*small->CurrentBoard.CurrentBlockSpaceGrid.GetBlockSpace(1, 1));
    // A ring with no cell on the board gets no entry, and a hole may be the centre.
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_EQ(rings.at(0).size(), 8u);
}

TEST_F(GridTest, CoversLoseALayerAtATimeAndCountTheirGoalOnceGone) {
    // With targets of 2, a cover wrongly counted twice would still be within its goal and show up
    // as a 2 below.
    const auto level = TestLevel({"...."})
                           .Cover("jail", {"J..."})
                           .Cover("bubble", {".W.."})
                           .Cover("bag", {"..c."})
                           .Set("jail", 2)
                           .Set("bubble", 2)
                           .Set("bag", 2)
                           .Build();
    const Board& board = level->CurrentBoard;
    BlockSpace& jail = *board.CurrentBlockSpaceGrid.GetBlockSpace(0, 0);
    BlockSpace& bubble = *board.CurrentBlockSpaceGrid.GetBlockSpace(1, 0);
    BlockSpace& bag = *board.CurrentBlockSpaceGrid.GetBlockSpace(2, 0);
    BlockSpace& bare = *board.CurrentBlockSpaceGrid.GetBlockSpace(3, 0);
    const auto counted = [&](CollectGoal goal) { return board.CurrentBoardItemsCounter.GetUsedGoalsCount(goal); };

    jail.RemoveJailLayer();
    jail.RemoveJailLayer();
    EXPECT_EQ(jail.mJailLayerCount, 1) << "a jail loses one layer in a frame";
    // Without the end of this frame the next call would leave the last layer on the jail, and
    // nothing would be counted.
    Step();
    jail.RemoveJailLayer();
    EXPECT_FALSE(jail.HasJail());
    EXPECT_EQ(counted(CollectGoal::JailCage), 1);

    bubble.RemoveBubbleLayer();
    EXPECT_EQ(bubble.GetBubbleScoreIfPossible(), 0) << "a layer is left";
    // Unlike a jail, a bubble can lose both its layers within one frame.
    bubble.RemoveBubbleLayer();
    EXPECT_EQ(bubble.GetBubbleScoreIfPossible(), 500);
    EXPECT_EQ(counted(CollectGoal::Waffle), 1);
    bubble.RemoveBubbleLayer();
    EXPECT_EQ(bubble.mWaffleLayerCount, 0);
    EXPECT_EQ(counted(CollectGoal::Waffle), 1) << "a bubble that is gone counts no more";
    // The 500 belongs to the frame in which the last layer went, so it reads 0 in the next.
    Step();
    EXPECT_EQ(bubble.GetBubbleScoreIfPossible(), 0);

    bag.ToggleBinaryBagState();
    EXPECT_EQ(bag.mBinaryBagCount, BagState::Open);
    bag.ToggleBinaryBagState();
    EXPECT_EQ(bag.mBinaryBagCount, BagState::Closed);
    // Toggling must not put a bag on a cell that has none.
    bare.ToggleBinaryBagState();
    EXPECT_FALSE(bare.HasBag());
    bag.RemoveBinaryBagLayer();
    bag.RemoveBinaryBagLayer();
    EXPECT_FALSE(bag.HasBag());
    EXPECT_EQ(counted(CollectGoal::BinaryBag), 1);
}

TEST_F(GridTest, HoldsAndCellRefsKeepTheirOwnLevelAlive) {
    auto level = TestLevel({"."}).Build();
    const std::weak_ptr<Level> watcher = level;
    CellRef cell = level->CurrentBoard.CurrentBlockSpaceGrid.GetBlockSpace(0, 0);
    BusyHold first = cell->RejectsFallInside();
    BusyHold second = cell->RejectsFallInside();
    // From here on the cell ref and the two holds are what keeps the level alive.
    level.reset();

    first.Release();
    // Releasing a hold twice must count once, or the cell would open while the second hold is
    // still on it.
    first.Release();
    EXPECT_FALSE(cell->CanItemFallInside());
    // Assigning over a hold releases what it held, so the cell opens, and the hold now blocks taps
    // on the board instead.
    second = cell->CurrentBoard().IncreaseBlockerCount();
    EXPECT_TRUE(cell->CanItemFallInside());

    cell = nullptr;
    // The pointer from lock dies with this statement, so the hold remains the last owner and its
    // release ends the level.
    EXPECT_FALSE(watcher.lock()->CurrentBoard.mTapIsUserInteractionEnabled());
    second.Release();
    EXPECT_TRUE(watcher.expired());
}

TEST_F(GoalsTest, NoTwoGoalsThatItemsCountShareACounter) {
    using enum CollectGoal;
    std::set<BoardUsedGoal> slots;
    // The loop ends before None, so a goal numbered above None would go unchecked.
    for (int value = 0; value < static_cast<int>(None); ++value) {
        const auto goal = static_cast<CollectGoal>(value);
        const bool isCountedByAnItem = goal != ColoredPotion && goal != ColoredCactus && goal != DragonGoal;
        // EnumName gives the bare number for a value without a name, which is how gaps in the enum
        // are skipped.
        if (EnumName(goal) == std::to_string(value) || !isCountedByAnItem) continue;
        EXPECT_TRUE(slots.insert(CollectGoalExtension::AsBoardUsedGoal(goal)).second) << EnumName(goal);
    }
}

TEST_F(GoalsTest, TypesColoursAndGoalsMapByTheirFamilies) {
    using namespace BlockTypeExtension;
    using enum BlockType;
    using enum MatchColorType;
    const std::vector<std::pair<BlockType, MatchColorType>> colours = {
        {SolidColor1, Yellow},    {SolidColor6, Orange}, {WindBall3, Blue},
        {RedBalloon, Red},        {GreenCactus, Green},  {PurpleLawnmower, Purple},
        {ColoredLawnmower, None}, {Toy1, None},          {OrangeBalloon, Orange},
        {JarInbox, None},         {Ghost, None},
    };
    for (const auto& [type, colour] : colours) EXPECT_EQ(AsMatchType(type), colour) << EnumName(type);

    EXPECT_EQ(AsSolidColor(Green), SolidColor4);
    // No colour has no solid item, but it does have a wind ball: the blue one, WindBall3.
    EXPECT_EQ(AsSolidColor(None), Ghost);
    EXPECT_EQ(AsWindBallType(Purple), WindBall5);
    EXPECT_EQ(AsWindBallType(None), WindBall3);
    EXPECT_EQ(ToyGoalExtension::AsToyGoal(Toy8), CollectGoal::ToyGoal8);
    EXPECT_EQ(ToyGoalExtension::AsToyGoal(Bomb), CollectGoal::None);
    EXPECT_EQ(AsExplodeReasonComboSpecial(BlueLawnmower), ExplodeReason::Rocket);
    EXPECT_EQ(AsExplodeReasonComboSpecial(RotorVertical), ExplodeReason::None);
    EXPECT_EQ(AsExplodeReasonComboSpecial(DoubleWindBall), ExplodeReason::PuzzlePuzzleCombo);
    EXPECT_EQ(AsColoredSprite(static_cast<MatchColorType>(kMatchColorCount)).a, 0);
    EXPECT_EQ(AsColoredSprite(None).a, 1);

    using Slot = BoardUsedGoal;
    EXPECT_EQ(CollectGoalExtension::AsBoardUsedGoal(CollectGoal::YellowCube), Slot::YellowCubeBlock);
    EXPECT_EQ(CollectGoalExtension::AsBoardUsedGoal(CollectGoal::OrangeCactus), Slot::OrangeCactusBlock);
    EXPECT_EQ(CollectGoalExtension::AsBoardUsedGoal(CollectGoal::ToyGoal2), Slot::ToyBlock2);
    EXPECT_EQ(CollectGoalExtension::AsBoardUsedGoal(CollectGoal::SuperIce), Slot::PenguinBlock);
    EXPECT_EQ(CollectGoalExtension::AsBoardUsedGoal(CollectGoal::DragonGoal), Slot::SolidColorBlock);
    // 57 lies between the cactus goals, 50 to 56, and the balloon goals from 60, and falls back to
    // the same slot as DragonGoal.
    EXPECT_EQ(CollectGoalExtension::AsBoardUsedGoal(static_cast<CollectGoal>(57)), Slot::SolidColorBlock);
    EXPECT_EQ(CollectGoalExtension::AsBoardUsedGoal(CollectGoal::None), Slot::None);
}

TEST_F(GoalsTest, BalloonsOfAnyColourFillTheColouredBalloonGoal) {
    using enum CollectGoal;
    const auto level = TestLevel({"."}).Set("colorBalloon", 3).Build();
    Board& board = level->CurrentBoard;
    std::vector<CollectGoal> announced;
    board.OnCollectGoalInstantly.Subscribe([&](CollectGoal goal) { announced.push_back(goal); });

    // The three balloons that fill the target are announced under their own colours. The blue one
    // comes when nothing is left to collect, so it is neither announced nor counted below 0.
    for (const CollectGoal goal : {YellowBalloon, RedCube, None, OrangeBalloon, YellowBalloon, BlueBalloon}) {
        board.CollectInstantlyIfNeeded(goal);
    }
    EXPECT_THAT(announced, ElementsAre(YellowBalloon, OrangeBalloon, YellowBalloon));
    EXPECT_EQ(CollectGoalHelper::GetLeftCountForGoal(board, ColoredBalloon), 0);
}

TEST_F(GoalsTest, OnlyIceCanBeOpenedAgain) {
    using enum CollectGoal;
    const auto level = TestLevel({"."}).Set("ice", 1).Set("redcube", 1).Build();
    Board& board = level->CurrentBoard;
    // The helper is made before anything is collected and must answer by the counts at the time of
    // the call.
    CollectGoalHelper goals(board);

    board.CollectInstantlyIfNeeded(Ice);
    EXPECT_FALSE(goals.IsCollectGoalsReached());
    board.CollectInstantlyIfNeeded(RedCube);
    EXPECT_TRUE(goals.IsCollectGoalsReached());

    // Raising a goal reopens it for ice alone: the red cube stays reached, and mail, which the
    // level does not ask for, is not added as a goal.
    board.TriggerIncreaseCollectGoalEvents(RedCube);
    board.TriggerIncreaseCollectGoalEvents(Mail);
    EXPECT_TRUE(goals.IsCollectGoalsReached());
    EXPECT_FALSE(level->HasGoal(Mail));
    board.TriggerIncreaseCollectGoalEvents(Ice);
    EXPECT_FALSE(goals.IsCollectGoalsReached());
}

}  // namespace
}  // namespace kw

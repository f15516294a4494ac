/*
 * Plays small levels drawn as letters and checks how obstacles take hits, fall, fly, drive, spread
 * and turn into cubes. A test loads a level, taps a cell or blasts one directly, lets the board
 * run and compares its picture, goals, score and sounds. Rows are drawn from the top down while y
 * counts from the bottom, so the last string of a level is row 0. Some tests play a level twice,
 * because items come from a pool and a used one must behave like a new one.
 */
#include <algorithm>
#include <set>
#include <string>

#include "engine/core/Enum.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "items/obstacles/ColoredCactusItem.h"
#include "items/obstacles/LawnmowerItem.h"
#include "items/obstacles/LayeredItem.h"
#include "items/obstacles/SpreadingItems.h"
#include "playscene/views/BoardUi.h"
#include "resources/pools/PrefabManager.h"
#include "support/PlayTest.h"
#include "support/Withhold.h"

namespace kw {
namespace {

// What each cube of a tapped group adds to the score.
constexpr int kCubeScore = 20;

class ObstacleTest : public PlayTest {
protected:
    static int Collected(CollectGoal goal) { return GetBoard().CurrentBoardItemsCounter.GetUsedGoalsCount(goal); }
    static int Target(CollectGoal goal) { return GetBoard().mCurrentLevel.GetGoalTarget(goal); }
    static int CountOf(char letter) { return static_cast<int>(std::ranges::count(Picture(), letter)); }

    // As a blast's, in a frame of its own.
    void Hit(int x, int y) {
        // The step starts a new frame, since an item may refuse a second hit within the same one.
        Step();
        ItemAt(x, y)->mExplodedByReason = ExplodeReason::Bomb;
        GetBoard().ExplodeCell(&Cell(x, y));
    }

    // The sprites that an item shows.
    static std::set<const Sprite*> LookOf(int x, int y) {
        std::set<const Sprite*> sprites;
        for (const SpriteRenderer* part : ItemAt(x, y)->Owner().GetComponentsInChildren<SpriteRenderer>()) {
            // Parts without a sprite are skipped and repeats collapse, so two looks are equal when
            // the same sprites are in use.
            if (part->GetSprite()) sprites.insert(part->GetSprite().get());
        }
        return sprites;
    }

    // The charge as the lawnmower's own bar displays it: with planeHP at 4, two cubes of its
    // colour give 0.5.
    static float ChargeOf(int x, int y) {
        const SceneObject& bar = *ItemAt(x, y)->ParentContainer->Find("PositionFixer/BarFillColor");
        return bar.GetComponent<SpriteRenderer>()->SharedMaterial()->GetFloat("_Fill");
    }

    // Rays and a mimic's turn keep no counter up, so the board may come to rest before them.
    void PlayOut(int x, int y) {
        TapCell(x, y);
        StepSeconds(1.2);
        Settle();
    }
};

TEST_F(ObstacleTest, TheFactoryMakesEachKindOfItemAndNothingForOtherTypes) {
    Load(TestLevel({"RR"}));
    std::set<std::string> made;
    // Walks the enum from Ghost to FallArrow. The factory returns null for a type that is no item;
    // the others are gathered by name.
    for (BlockType type = BlockType::Ghost; type <= BlockType::FallArrow; type = BlockTypeExtension::Nth(type, 1)) {
        AbstractBlock* item = GetBoard().GetBoardUi()->CreateBlockUiInternal({type});
        if (!item) continue;
        made.insert(EnumName(type));
        EXPECT_EQ(item->AsBlockType(), type == BlockType::RotorVertical ? BlockType::Rotor : type);
        item->ReCycledSelf();
    }
    EXPECT_EQ(made, ItemTypes());
}

TEST_F(ObstacleTest, LayersGoOneInAMoveAndTheLastFillsTheGoal) {
    // One obstacle beside a pair of red cubes. Each entry of `sounds` stands for one move, so its
    // length is also the number of moves until the obstacle is gone.
    struct Case {
        std::string_view row;
        std::string_view key;
        CollectGoal goal;
        std::vector<int> sounds;
        int score = 10;
    };
    const Case cases[] = {
        {"RRW", "woodbox", CollectGoal::WoodLego, {613}},
        {"RRX", "woodcross", CollectGoal::WoodStrip, {615, 615, 614}},
        {"RRV", "vase", CollectGoal::Vase, {622, 623, 620}},
        {"RRN", "coconut", CollectGoal::Coconut, {610, 609}},
        {"RRT", "mailBottle", CollectGoal::DriftBottle, {582, 581}},
        {"RRK", "matry", CollectGoal::JapanDollsToy, {607, 607, 606}, 100},
        {"RR@", "balloon", CollectGoal::Balloon, {580}, 20},
        {"RRq", "redBalloon", CollectGoal::RedBalloon, {580}, 50},
        {"RRk", "redCactus", CollectGoal::RedCactus, {589, 588}, 100},
    };
    for (const Case& each : cases) {
        // The second time, the item is the first one's out of the pool.
        std::set<const Sprite*> intact;
        for (int use = 0; use < 2; ++use) {
            SCOPED_TRACE(fmt::format("{}, use {}", each.row, use));
            Load(TestLevel({each.row}).Drops("R").Set(each.key, 2));
            if (use == 0) intact = LookOf(2, 0);
            EXPECT_EQ(LookOf(2, 0), intact);

            for (const int sound : each.sounds) {
                ASSERT_EQ(Picture()[2], each.row[2] == 'k' ? 'h' : each.row[2]);
                EXPECT_EQ(Collected(each.goal), 0);
                const auto look = LookOf(2, 0);
                // Cleared before each move, so a sound listed twice, as 615 is, must be heard once
                // in each of its moves.
                mSounds.clear();
                Play(0, 0);
                StepSeconds(1);
                EXPECT_EQ(SoundCount(sound), 1) << sound;
                if (ItemAt<LayeredItem>(2, 0)) {
                    EXPECT_NE(LookOf(2, 0), look);
                }
            }
            EXPECT_EQ(Picture(), "RRR");
            EXPECT_EQ(Collected(each.goal), 1);
            // The cross takes three moves of two cubes: 2 * 20 * 3 + 10 = 130.
            EXPECT_EQ(GetBoard().mScore, 2 * kCubeScore * std::ssize(each.sounds) + each.score);
        }
    }
}

TEST_F(ObstacleTest, FurtherHitsOfAMoveTakeOnlyALastLayerOrAFlower) {
    Load(TestLevel({"XkBRR"}).Drops("R"));
    // The cross has three layers. Two hits before the move take just one of them. After the move
    // one hit leaves a single layer, and because that is the last, another hit takes it without
    // waiting for a further move.
    Hit(0, 0);
    Hit(0, 0);
    EXPECT_EQ(ItemAt<LayeredItem>(0, 0)->LayersLeft(), 2);
    Play(3, 0);
    Hit(0, 0);
    EXPECT_FALSE(GetBoard().ExplodeCell(&Cell(0, 0))) << "in the same frame";
    Hit(0, 0);
    EXPECT_EQ(ItemAt(0, 0), nullptr);

    Hit(1, 0);
    EXPECT_EQ(ItemAt<ColoredCactusItem>(1, 0)->LayersLeft(), 1);
    Hit(1, 0);
    EXPECT_EQ(ItemAt(1, 0), nullptr);
    EXPECT_EQ(SoundCount(588), 0) << "a blast brings its own sound";
}

TEST_F(ObstacleTest, ChoosyItemsIgnoreOtherGroupsButNotBlasts) {
    Load(TestLevel({"qhS-", "BBBG"}).Drops("B").Set("colorBalloon", 2).Set("snowglobe", 2));
    TapCell(0, 0);
    EXPECT_EQ(ItemAt<LayeredItem>(2, 1)->LayersLeft(), 2);
    Settle();
    // 'q' drops into the gap, while 'h' and 'S' hold their places and keep the cells beneath them
    // empty. The rocket has turned with the move.
    ASSERT_EQ(Picture(), "BhS|/q..G");

    Load(TestLevel({"qhS-", "GYBB"}).Drops("P").Set("colorBalloon", 2).Set("snowglobe", 2));
    // The rocket's line removes 'q' and 'h' but leaves 'S', which the blue pair below can then
    // finish, although a blue group did nothing to an unhit one.
    Play(3, 1);
    EXPECT_EQ(Picture(), "PPSP/GYBB");
    EXPECT_EQ(Collected(CollectGoal::ColoredBalloon), 1);
    Play(2, 0);
    EXPECT_EQ(Collected(CollectGoal::SnowGlobe), 1);
}

TEST_F(ObstacleTest, OnlyTheLightOnesFall) {
    Load(TestLevel({"TK@qM", "BGBGB", "RRRRR"}).Drops("Y"));
    for (int x = 0; x < 5; ++x) Hit(x, 0);
    Settle();
    EXPECT_EQ(Picture(), "YYYYY/TK@qM/BGBGB");

    Load(TestLevel({"WXVNShIA^", "RRRRRRRRR"}).Set("planeHP", 99).Drops("Y"));
    for (int x = 0; x < 9; ++x) Hit(x, 0);
    Settle();
    // None of the nine has moved, so the row beneath stays empty. Picture() draws the lawnmower as
    // '<' here though it was loaded as '^'.
    EXPECT_EQ(Picture(), "WXVNShIA</.........");
}

TEST_F(ObstacleTest, PlanesEachHitAnItemOfTheirOwnBeyondTheirSquare) {
    // Only the two boxes are far enough from the planes, and neither a power-up nor proof against blasts.
    Load(TestLevel({"ARB##W*^",  //
                    "ARG###A#",  //
                    "ARB##W-#"})
             .Set("planeHP", 99)
             .Set("woodbox", 3)
             .Drops("Y"));
    TapCell(1, 0);
    const double start = Time::Now();
    StepSeconds(1.7);
    // The plane at the top left has gone by now, while the other two are still in the picture and
    // both boxes are whole.
    EXPECT_EQ(Picture(), "..B##W*</A.G###A#/A.B##W-#") << "the third plane found nothing, and gravity waits";
    ASSERT_TRUE(StepUntil([] { return !GetBoard().Busy().mFallBlockerCounter.IsHeld(); }));
    EXPECT_NEAR(Time::Now() - start, 0.2 + 1 + 0.6 + 0.42, 0.15);
    Settle();
    EXPECT_EQ(Collected(CollectGoal::WoodLego), 2);
    EXPECT_EQ(CountOf('A'), 1);
    EXPECT_EQ(GetBoard().mScore, 3 * kCubeScore + 2 * 10);
}

TEST_F(ObstacleTest, APlaneHitInFlightStartsOverAndAJailTakesItsHit) {
    Load(TestLevel({"ARRB"}).Cover("jail", {"...j"}).Drops("Y"));
    Hit(0, 0);
    StepSeconds(0.1);
    // This hit comes while the plane is under way. The sound must still be heard only once, and
    // the jail takes the hit in place of the cube in it.
    Hit(0, 0);
    Settle();
    EXPECT_EQ(Picture(), "YRRB");
    EXPECT_EQ(CoverPicture(), "....");
    EXPECT_EQ(SoundCount(624), 1);
}

TEST_F(ObstacleTest, APlaneWhoseTargetHasGoneHitsNothingButStillEndsItsBlast) {
    Load(TestLevel({"A##W"}).Set("woodbox", 5).Drops("Y"));
    std::vector<int> raises;
    GetBoard().OnRaiseScoreEvents.Subscribe([&](int points) { raises.push_back(points); });
    Hit(0, 0);
    StepSeconds(0.5);
    // The box goes half a second after the launch, so the plane loses its target on the way. It
    // still reports once, with 0 points, and leaves its cell to a new cube.
    Hit(3, 0);
    Settle();
    EXPECT_EQ(SoundCount(624), 0);
    EXPECT_EQ(raises, std::vector{0});
    EXPECT_EQ(Picture(), "Y##Y");
}

TEST_F(ObstacleTest, ALawnmowerChargesOnItsColourThenMowsItsLineAndAPenguin) {
    const TestLevel level = TestLevel({"RR#GG#",  //
                                       "######",  //
                                       "B>QXW#"})
                                .Set("planeHP", 4)
                                .Set("penguin", 2)
                                .Drops("R");
    for (int use = 0; use < 2; ++use) {
        Load(level);
        EXPECT_EQ(ChargeOf(1, 0), 0);
        PlayOut(3, 2);
        EXPECT_EQ(ChargeOf(1, 0), 0);
        PlayOut(0, 2);
        EXPECT_EQ(ChargeOf(1, 0), 0.5f);
        PlayOut(0, 2);
        EXPECT_EQ(Collected(CollectGoal::SuperIce), 1);
        EXPECT_EQ(ItemAt<LayeredItem>(3, 0)->LayersLeft(), 2);
        // Driving right from (1, 0), it takes 'Q', 'W' and one of the three layers of 'X', but not
        // 'B' behind it. The 14 skips two rows of six letters and their slashes.
        EXPECT_EQ(Picture().substr(14), "BRRXR#");
        EXPECT_EQ(GetBoard().mScore, 6 * kCubeScore + 500 + 500 + 10);
    }
}

TEST_F(ObstacleTest, ALawnmowerDrivesOnceTheWayItFacesAndNoBlastMovesIt) {
    // The lawnmower stands at (1, 1) with a box on each side; `mown` is the box that it faces.
    const std::pair<std::string_view, glm::ivec2> cases[] = {
        {"W^W", {1, 2}}, {"W>W", {2, 1}}, {"WvW", {1, 0}}, {"W<W", {0, 1}}};
    for (const auto& [row, mown] : cases) {
        SCOPED_TRACE(row);
        Load(TestLevel({"#W##R", fmt::format("{}#R", row), "#W##R"}).Set("planeHP", 2).Set("woodbox", 4).Drops("Y"));
        // Three red cubes are one more than the charge needs, and still it drives once.
        PlayOut(4, 0);
        EXPECT_EQ(Collected(CollectGoal::WoodLego), 1);
        EXPECT_NE(CollectGoalExtension::AsCollectGoal(ItemAt(mown.x, mown.y)), CollectGoal::WoodLego);
        EXPECT_EQ(SoundCount(611), 1);
    }
    Load(TestLevel({"-^#Q#BB"}).Drops("Y"));
    Play(0, 0);
    EXPECT_EQ(Picture(), "Y<#Q#YY");
}

TEST_F(ObstacleTest, OfTwoLawnmowersOfOneColourOnlyTheLastBoundIsCharged) {
    Load(TestLevel({"RRB", "^Y^"}).Set("planeHP", 2).Drops("R"));
    ASSERT_NE(ItemAt<LawnmowerItem>(0, 0), nullptr);
    // Two red cubes fill a bar at planeHP 2. The lawnmower at (2, 0) gets the whole charge and
    // leaves; the one at (0, 0) gets none.
    PlayOut(0, 1);
    EXPECT_EQ(ItemAt<LawnmowerItem>(2, 0), nullptr) << "it has driven off";
    EXPECT_EQ(ChargeOf(0, 0), 0);
    PlayOut(0, 1);
    ASSERT_EQ(GetBoard().mMovesPerformed, 2);
    EXPECT_EQ(ChargeOf(0, 0), 0) << "the slot of the colour stays empty";
}

TEST_F(ObstacleTest, IceSpreadsAfterAMoveThatHitNoneAndItsGoalGrows) {
    Load(TestLevel({"IBGYRR"}).Set("ice", 1).Drops("R"));
    TapCell(4, 0);
    EXPECT_FALSE(ItemAt(1, 0)->ParentContainer->IsActive());
    StepSeconds(0.3);
    EXPECT_TRUE(ItemAt(1, 0)->ParentContainer->IsActive());
    Settle();
    EXPECT_EQ(Picture(), "IIGYRR");
    // The spread raises the target from 1 to 2. The overgrown cube is gone, so four remain: G, Y
    // and two R.
    EXPECT_EQ(Target(CollectGoal::Ice), 2);
    EXPECT_EQ(InstanceCount("SolidColorItem"), 4);

    PlayOut(4, 0);
    PlayOut(4, 0);
    ASSERT_EQ(Picture(), "IIIIRR");
    // The ice now reaches x = 3 and touches the red pair. This move breaks one piece, so nothing
    // spreads and the target stays at 4.
    PlayOut(4, 0);
    EXPECT_EQ(Picture(), "IIIRRR");
    EXPECT_EQ(Collected(CollectGoal::Ice), 1);
    EXPECT_EQ(Target(CollectGoal::Ice), 4);

    Load(TestLevel({"QBGRR"}).Set("ice", 5).Drops("R"));
    PlayOut(3, 0);
    EXPECT_EQ(Picture(), "QIGRR");
    // Ice that grows from 'Q' leaves the target as it was.
    EXPECT_EQ(Target(CollectGoal::Ice), 5);
}

TEST_F(ObstacleTest, ASpreadSurvivesAFallingCaptiveAndTheLossOfEitherEnd) {
    for (const int lost : {0, 1}) {
        SCOPED_TRACE(lost);
        Load(TestLevel({"#B#RR", "I.#GB"}).Set("ice", 3).Drops("Y"));
        Hit(4, 0);
        ASSERT_TRUE(StepUntil([] { return Cell(1, 0).HasBlock(); }));
        ASSERT_TRUE(ItemAt(1, 0)->mIsFalling);
        // Starts the spread by hand while the cube is still falling. The next hit then destroys
        // either the ice it comes from or the new one.
        ItemAt<IceBlockItem>(0, 0)->Dyeing(Cell(1, 0));
        Hit(lost, 0);
        EXPECT_EQ(InstanceCount("IceAnimatorWaiter"), 0);
        EXPECT_EQ(Target(CollectGoal::Ice), 4);
        EXPECT_TRUE(ItemAt<IceBlockItem>(1 - lost, 0)->ParentContainer->IsActive());
        StepSeconds(0.3);
        Settle();
        EXPECT_EQ(Target(CollectGoal::Ice), 4);
        // The level has seven cells and one holds the surviving ice, so exactly six cubes must
        // exist.
        EXPECT_EQ(InstanceCount("SolidColorItem"), 6);
    }
}

// Runs the test below once with each of the two assets withheld, since a spread needs both.
class ObstacleTestWithout : public ObstacleTest, public testing::WithParamInterface<std::string> {};
INSTANTIATE_TEST_SUITE_P(Template, ObstacleTestWithout, testing::Values("Game/IceCubeItem", "Game/IceAnimatorWaiter"));

TEST_P(ObstacleTestWithout, ASpreadChangesNothing) {
    Withhold(GetParam(), mLog);
    Load(TestLevel({"QBGRR"}).Drops("R"));
    PlayOut(3, 0);
    EXPECT_EQ(mLog.TakeErrors("failed load asset"), 1);
    EXPECT_EQ(Picture(), "QBGRR");
    EXPECT_EQ(InstanceCount("IceAnimatorWaiter") + InstanceCount("IceCubeItem"), 0);
}

TEST_F(ObstacleTest, AMimicBecomesACubeThatThenFallsAndCountsOnce) {
    for (int use = 0; use < 2; ++use) {
        Load(TestLevel({"M#B", "G#B", "G#B"}).Set("mimic", 3).Set("greencube", 9).Drops("Y"));
        TapCell(0, 0);
        StepSeconds(0.3);
        EXPECT_EQ(Picture(), "M#B/.#B/.#B");
        // Hits the mimic during its turn, which must neither stop the change nor count it twice.
        Hit(0, 2);
        StepSeconds(0.6);
        Settle();
        // The green cube that it became falls two rows, and the green goal grows from 9 to 10 to
        // allow for it.
        EXPECT_EQ(Picture(), "Y#B/Y#B/G#B");
        EXPECT_EQ(Collected(CollectGoal::Mimic), 1);
        EXPECT_EQ(Target(CollectGoal::GreenCube), 10);
    }
}

TEST_F(ObstacleTest, AMimicBurstsUnderABlastAndTakesNoColourInJail) {
    Load(TestLevel({"-M#", "###", "GGM"}).Cover("jail", {"...", "...", "..j"}).Set("mimic", 3).Drops("Y"));
    Play(0, 2);
    EXPECT_EQ(Picture(), "YY#/###/GGM");
    EXPECT_EQ(Collected(CollectGoal::Mimic), 1);
    EXPECT_EQ(SoundCount(626), 0);
    PlayOut(0, 0);
    EXPECT_EQ(Picture(), "YY#/###/YYM");
}

// One tap sends rays to a lawnmower, launches a plane, turns a mimic, cracks a bottle and lets ice spread.
TestLevel Commotion() {
    return TestLevel({"AMTNBGBI", "RRRRGBGB", "@kGBGBGY", ">BGBGBQG"}).Set("planeHP", 3).Set("ice", 9).Drops("Y");
}

TEST_F(ObstacleTest, ClearingTheBoardAtAnyMomentLeavesNothingBehind) {
    Load(Commotion());
    const std::string start = Picture();
    // Taken on the same level that each round of the loop ends with, so the two counts can be
    // compared.
    StepSeconds(1);
    const int spawned = PrefabManager::ObjectsPool()->SpawnedCount();

    for (const double seconds : {0.0, 0.1, 0.3, 0.6, 1.0, 1.5, 1.9, 2.1}) {
        SCOPED_TRACE(seconds);
        TapCell(0, 2);
        StepSeconds(seconds);
        Load(Commotion());
        // Anything of the old board that were still running would show up in the new one's
        // picture, score, target or charge.
        StepSeconds(2.5);
        ASSERT_EQ(Unrest(), "");
        ASSERT_EQ(Picture(), start);
        ASSERT_EQ(GetBoard().mScore, 0);
        ASSERT_EQ(Target(CollectGoal::Ice), 9);
        ASSERT_EQ(ChargeOf(0, 0), 0);
    }
    StepSeconds(2);
    EXPECT_EQ(PrefabManager::ObjectsPool()->SpawnedCount(), spawned);
}

TEST_F(ObstacleTest, AScriptMayLoadALevelFromInsideAnItemsHit) {
    for (const std::string_view row : {"RRAGBW", "RR#>GW", "RRMGB#", "RR#-M#"}) {
        SCOPED_TRACE(row);
        Load(TestLevel({row}).Set("planeHP", 2).Set("woodbox", 2).Set("mimic", 2).Drops("Y"));
        // Written once the first level is loaded, so the tap plays `row` and the script, run by a
        // goal in the middle of a hit, brings in this one.
        WriteLevel(TestLevel({"A>MWGG"}));
        GetBoard().OnCollectGoalInstantly.Subscribe(
            [](CollectGoal) { Lua(fmt::format("BlockPuzzle.ClearBoadUi() BlockPuzzle.LoadLevel({})", kLevelNo)); });
        // In the last row the rocket has to hit the mimic; the other rows start with a red pair
        // that sets off their item.
        TapCell(row[3] == '-' ? 3 : 0, 0);
        StepSeconds(4);
        EXPECT_EQ(Unrest(), "");
        EXPECT_EQ(Picture(), "A<MWGG");
    }
}

}  // namespace
}  // namespace kw

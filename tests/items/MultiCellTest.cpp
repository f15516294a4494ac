/*
 * Plays small levels drawn as letter grids, mostly with items that cover several cells, and checks
 * layers, goals, tints, sounds and the resulting picture. Rows are written from the top down, but
 * cells are addressed from the bottom left, so the last row is y 0. PlayAs makes a real move with
 * cubes of one colour, Blast delivers a single hit under a chosen power-up id, and BlastRound
 * opens a round, hits once and closes it. Whether a hit counts depends on the round, the id and
 * the reason, so the order of these calls matters.
 */
#include "board/blocks/SolidColorItem.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "items/multicell/StagedObstacle.h"
#include "support/PlayTest.h"

namespace kw {
namespace {

using enum MatchColorType;

constexpr std::string_view kWon = "KITEWAVE_PUZZLE_CLEARED";
constexpr std::string_view kLost = "KITEWAVE_PUZZLE_FAIL";

// The letter marks one cell of an item and each + another cell of it. The castle thus fills x 1 to
// 2 and y 0 to 1, and the cubes at x 0 touch it.
TestLevel Castle() {
    return TestLevel({"R++", "RC+"}).Drops("R");
}
TestLevel Basket() {
    return TestLevel({"R++", "RE+"}).Drops("R");
}
TestLevel Camera() {
    return TestLevel({"R++", "RF+"}).Drops("R");
}
TestLevel Mailbox() {
    return TestLevel({"RL", "R#"}).Drops("R");
}
// D stands in the centre of its nine cells. The cover colours its rows red, blue and green from
// the top, and the top row has to be emptied first.
TestLevel Shelf() {
    return TestLevel({"R+++", "R+D+", "R+++"}).Cover("duckColor", {".RRR", ".BBB", ".GGG"}).Drops("R");
}
// Each side has a group of its own: left at 0,0, top at 2,1 and right at 4,0.
TestLevel Magnet(std::string_view letters = "RGB") {
    // The letters stand for the left, top and right face in that order, in either case.
    return TestLevel({"##R##", "##R##", "RRURR"})
        .Drops("R")
        .Layer(fmt::format(R"({{"name": "magnetColor", "objects": [{{"x": 116, "y": 174, "properties": )"
                           R"({{"TriColor": "{}"}}}}]}})",
                           letters));
}

class MultiCellTest : public PlayTest {
protected:
    // Gives every cube that colour, and plays the cell.
    void PlayAs(MatchColorType color, int x = 0, int y = 0) {
        // Refills drop as red, so every call has to paint the whole board again. Cells without a
        // cube give a null cast and are passed over.
        for (const BlockSpace* cell : GetBoard().CurrentBlockSpaceGrid.WalkOnExistings()) {
            auto* cube = dynamic_cast<SolidColorItem*>(cell->CurrentBlock());
            if (cube) cube->SetData(BlockTypeExtension::AsSolidColor(color));
        }
        Play(x, y);
    }

    static void StartRound() { GetBoard().TriggerBoosterByMovesLeft(); }

    // A hit as the power-up with that id delivers it, in a frame of its own.
    void Blast(int x, int y, std::int64_t id, ExplodeReason reason = ExplodeReason::Rocket) {
        AbstractBlock& item = *ItemAt(x, y);
        // The reason and the id have to be on the item before ExplodeCell lands the hit. The cell
        // must hold an item, since the pointer is used unchecked.
        item.mExplodedByReason = reason;
        item.InformToBeExplodedBySpecialItem(id, Direction::None);
        GetBoard().ExplodeCell(&Cell(x, y));
        Step();
    }

    // The same as a whole round, by a power-up that is new each time.
    void BlastRound(int x, int y, ExplodeReason reason = ExplodeReason::Rocket) {
        StartRound();
        Blast(x, y, ++mLastId, reason);
        GetBoard().ExplodeEnded();
    }

    // Castle and basket start at 6 layers but are gone after five hits, so 1 is their end, while a
    // shelf counts its 12 ducks down to 0.
    static int Layers(int x, int y) { return ItemAt<StagedObstacle>(x, y)->LayersLeft(); }
    static int Collected(CollectGoal goal) { return GetBoard().CurrentBoardItemsCounter.GetUsedGoalsCount(goal); }
    static Color TintOf(const AbstractBlock& item, std::string_view part) {
        return item.ParentContainer->Find(fmt::format("PositionFixer/{}", part))
            ->GetComponent<SpriteRenderer>()
            ->GetColor();
    }

    // Starts far above the ids 1 to 3 that tests pass to Blast themselves; the first round uses
    // 1001. An item that remembers ids would ignore a repeated one.
    std::int64_t mLastId = 1000;
};

// The second time, every item comes from the pool as the first left it.
TEST_F(MultiCellTest, EachObstacleIsWonOnItsLastMoveAndAgainWhenReused) {
    struct Move {
        MatchColorType color;
        int times = 1;
        int x = 0;
        int y = 0;
    };
    struct Case {
        TestLevel level;
        std::string_view goal;
        int target;
        std::vector<Move> moves;
        std::string_view end;
    };
    const Case cases[] = {
        {Castle(), "castle", 1, {{Red, 5}}, "RRR/RRR"},
        {Basket(), "egg", 1, {{Red}, {Blue}, {Orange}, {Green}, {Yellow}}, "RRR/RRR"},
        {Camera(), "photo", 2, {{Red, 4}}, "R++/RF+"},
        {Mailbox(), "mailbox", 3, {{Red, 3}}, "RL/R#"},
        {Shelf(), "duck", 12, {{Red, 4}, {Blue, 4}, {Green, 4}}, "RRRR/RRRR/RRRR"},
        {Magnet(), "magnet", 1, {{Green, 1, 2, 1}, {Blue, 1, 4, 0}, {Red}}, "##R##/##R##/RRRRR"},
    };
    for (const auto& [level, goal, target, moves, end] : cases) {
        // The level allows exactly the moves listed, 12 for the shelf, so a single hit that fails
        // to count loses it. The check for a win before each move catches a hit that counts twice.
        int moveCount = 0;
        for (const Move& move : moves) moveCount += move.times;
        for (int use = 0; use < 2; ++use) {
            SCOPED_TRACE(fmt::format("{}, use {}", goal, use));
            Lua("BlockPuzzle.ClearBoadUi()");
            Step(2);
            Load(TestLevel(level).Set(goal, target).Set("maxMoves", moveCount));
            for (const auto& [color, times, x, y] : moves) {
                for (int i = 0; i < times; ++i) {
                    ASSERT_FALSE(GetBoard().IsWinning());
                    PlayAs(color, x, y);
                }
            }
            StepSeconds(2);
            EXPECT_EQ(EventCount(kWon), 1);
            EXPECT_EQ(EventCount(kLost), 0);
            EXPECT_EQ(Picture(), end);
        }
    }
}

TEST_F(MultiCellTest, GuardCountsOneHitARoundAndEachPowerUpOnce) {
    Load(Castle());
    StartRound();
    Blast(1, 1, 1);
    Blast(2, 0, 2, ExplodeReason::Bomb);
    EXPECT_EQ(Layers(1, 0), 5) << "one ordinary hit a round";

    StartRound();
    Blast(1, 0, 1);
    Blast(1, 0, 2);
    EXPECT_EQ(Layers(1, 0), 5) << "both are known, also the one that came too late";

    GetBoard().TriggerMoveBought(5);
    Blast(1, 0, 3);
    EXPECT_EQ(Layers(1, 0), 5) << "no round has started since the moves changed";
    BlastRound(2, 1);
    EXPECT_EQ(Layers(1, 0), 4);

    Load(Castle());
    StartRound();
    // A newly loaded castle remembers no ids, so 1 to 3 count again. The double bomb takes two
    // layers, 6 to 4, and the next two hits one each.
    Blast(2, 1, 1, ExplodeReason::BombBombCombo);
    EXPECT_EQ(Layers(1, 0), 4);
    Blast(1, 0, 2, ExplodeReason::PuzzlePuzzleCombo);
    EXPECT_EQ(Layers(1, 0), 3) << "only its first layer ignores the floor";
    Blast(1, 0, 3);
    EXPECT_EQ(Layers(1, 0), 2) << "neither has used up the round's hit";
}

TEST_F(MultiCellTest, RealBlastsHitALargeItemOnceAndItsGoalCountsOnce) {
    Load(TestLevel({"#++#", "*C+-"}).Set("castle", 9));
    Play(3, 0);
    EXPECT_EQ(Layers(1, 0), 5) << "the rocket, and the bomb that it set off";
    Load(TestLevel({"*#++", "*#C+"}).Set("castle", 9));
    Play(0, 0);
    EXPECT_EQ(Layers(2, 0), 4) << "the double bomb";

    // Three hits bring the castle from 4 layers to 1, where it leaves the board. It adds 1 to the
    // goal although it covered four cells.
    for (int hit = 0; hit < 3; ++hit) BlastRound(3, 1);
    EXPECT_EQ(Picture(), ".#../.#..");
    EXPECT_EQ(Collected(CollectGoal::CarvingCastle), 1);
    EXPECT_EQ(SoundCount(593), 0) << "a power-up brings its own sound";
}

TEST_F(MultiCellTest, BasketTakesEachColourOnce) {
    Load(Basket());
    const AbstractBlock& basket = *ItemAt(1, 0);
    PlayAs(Red);
    // Red is already taken, so this move costs no layer. Eggs are filled from Egg5 downwards,
    // which leaves Egg4 white.
    PlayAs(Red);
    EXPECT_EQ(Layers(1, 0), 5);
    EXPECT_EQ(TintOf(basket, "Egg5"), BlockTypeExtension::AsColoredSprite(Red));
    EXPECT_EQ(TintOf(basket, "Egg4"), kWhite);

    // A colour is used up by the asking, whether or not its hit then counts.
    for (const MatchColorType color : {Yellow, Blue, Purple}) {
        EXPECT_TRUE(ItemAt(2, 1)->CanExplodeDueToExplodeInNeigbour(color));
    }
    PlayAs(Blue);
    EXPECT_EQ(Layers(1, 0), 5);
    BlastRound(2, 1);
    EXPECT_EQ(TintOf(basket, "Egg4"), BlockTypeExtension::AsColoredSprite(Green)) << "the only one left to pick";
    // Red, blue, purple and green are used up as well as yellow, yet yellow is picked again rather
    // than orange, which nobody has asked for.
    BlastRound(2, 1);
    EXPECT_EQ(TintOf(basket, "Egg3"), BlockTypeExtension::AsColoredSprite(Yellow)) << "never orange";
}

TEST_F(MultiCellTest, ShelfGoesRowByRow) {
    // The orange goal cannot be met here and keeps the level running once the ducks are done.
    Load(Shelf().Set("duck", 6).Set("orangecube", 99));
    PlayAs(Blue);
    EXPECT_EQ(Layers(2, 1), 12) << "not the colour of the top row";
    EXPECT_FALSE(ItemAt(2, 1)->CanBeExplodedBySpecialItem());
    EXPECT_TRUE(ItemAt(3, 1)->CanBeExplodedBySpecialItem());

    // Red takes 12 to 11 and the double bomb 11 to 9. The next one would reach 7 but stops at 8,
    // where the row of four ends, and the blast after it in the same round does nothing.
    PlayAs(Red);
    BlastRound(1, 0, ExplodeReason::BombBombCombo);
    StartRound();
    Blast(1, 0, 1, ExplodeReason::BombBombCombo);
    Blast(1, 0, 2, ExplodeReason::BombBombCombo);
    EXPECT_EQ(Layers(2, 1), 8) << "a round stops at the end of a row";
    GetBoard().ExplodeEnded();
    PlayAs(Red);
    EXPECT_EQ(Layers(2, 1), 8);
    PlayAs(Blue);
    EXPECT_EQ(Layers(2, 1), 7);

    while (Layers(2, 1) > 0) BlastRound(3, 2);
    // Twelve ducks were hit, but the count stops at the target of 6. The extra hit below meets a
    // shelf without layers and must not start its end a second time.
    EXPECT_EQ(Collected(CollectGoal::DuckPat), 6);
    BlastRound(3, 2);
    StepSeconds(0.8);
    EXPECT_EQ(Picture(), "R+++/R+D+/R+++") << "it fills its cells while it collapses";
    EXPECT_EQ(SoundCount(598), 1);
    StepSeconds(0.3);
    Settle();
    EXPECT_EQ(Picture(), "RRRR/RRRR/RRRR");
}

TEST_F(MultiCellTest, ShelfMovesOnAlsoWhenATapCutsARoundShort) {
    Load(TestLevel({"B+++#", "B+D+#", "#+++-"}).Cover("duckColor", {".RRR.", ".BBB.", ".GGG."}));
    // Three ducks leave 9 layers, so the rocket tapped next takes the last one of the top row and
    // the shelf stops at 8. The touch arrives while that rocket is still under way, and 7 shows
    // that the second row has opened all the same.
    for (int duck = 0; duck < 3; ++duck) BlastRound(3, 2);
    TapCell(4, 0);
    ASSERT_TRUE(StepUntil([] { return Layers(2, 1) == 8; }));
    ASSERT_TRUE(GetBoard().IceSpreadAnimationController.AreThereSpecialItemsInAction());
    Step();
    GetBoard().UserPerfomedTouchOnCell(&Cell(0, 2));
    EXPECT_EQ(Layers(2, 1), 7);
}

TEST_F(MultiCellTest, EachUseOfABoosterIsOneCountedHit) {
    Lua("BlockGlobal.SetHammerItemCount(9) BlockGlobal.SetRayGunItemCount(9) BlockGlobal.SetYoyoItemCount(9)");
    const auto use = [this](std::string_view booster, int x, int y) {
        Lua(fmt::format("BlockPuzzle.ClickToUse{}()", booster));
        Play(x, y);
    };
    Load(Castle());
    for (int layers = 6; const std::string_view booster : {"Hammer", "Hammer", "RayGun", "Yoyo"}) {
        use(booster, 2, 1);
        EXPECT_EQ(Layers(1, 0), --layers) << booster;
    }

    Load(Shelf());
    for (int duck = 0; duck < 4; ++duck) use("Hammer", 2, 1);
    EXPECT_EQ(Layers(2, 1), 8) << "the centre, which no blast hits";
    EXPECT_TRUE(ItemAt(1, 1)->CanExplodeDueToExplodeInNeigbour(Blue));
}

TEST_F(MultiCellTest, MagnetAnswersEachColourOnItsOwnSide) {
    constexpr int kPeelSound = 711;
    Load(Magnet("yPo"));
    const AbstractBlock& magnet = *ItemAt(2, 0);
    // Yellow belongs to the left face only, so playing it on the right and on top peels nothing.
    PlayAs(Yellow, 4, 0);
    PlayAs(Yellow, 2, 1);
    EXPECT_EQ(SoundCount(kPeelSound), 0);
    PlayAs(Yellow);
    PlayAs(Yellow);
    EXPECT_EQ(SoundCount(kPeelSound), 1) << "a peeled face matches nothing";
    EXPECT_EQ(TintOf(magnet, "ColorCtrl/LeftColor/Base"), kWhite);
    EXPECT_EQ(TintOf(magnet, "ColorCtrl/RightColor/Base"), BlockTypeExtension::AsColoredSprite(Orange));

    StartRound();
    Blast(2, 0, 1);
    // The power-up peels exactly one of the two faces left, and either may be the one: comparing
    // the two results for inequality accepts both outcomes.
    EXPECT_NE(TintOf(magnet, "ColorCtrl/TopColor/Base") == kWhite,
              TintOf(magnet, "ColorCtrl/RightColor/Base") == kWhite);
    // The id and the round are the same as before, which would stop a hit on a castle.
    Blast(2, 0, 1);
    EXPECT_TRUE(magnet.mIsReCycled) << "the last face goes with any hit";

    // With one letter, nothing is left of the faces that this object had before.
    Load(Magnet("R"));
    ASSERT_EQ(ItemAt(2, 0), &magnet);
    PlayAs(Purple, 2, 1);
    PlayAs(Orange, 4, 0);
    EXPECT_EQ(SoundCount(kPeelSound), 0);
    // Even with one letter the magnet takes three hits, and it must still be there before each of
    // them.
    for (int hit = 0; hit < 3; ++hit) {
        EXPECT_FALSE(magnet.mIsReCycled);
        BlastRound(2, 0);
    }
    EXPECT_TRUE(magnet.mIsReCycled);
}

TEST_F(MultiCellTest, JarsHandOutUntilTheirGoalIsMet) {
    // No blue cube ever falls, so the level goes on after the mailbox goal is met. The score below
    // is 20 for each of two cubes plus 50 twice, 140 in all.
    Load(Mailbox().Set("mailbox", 2).Set("bluecube", 1));
    Play(0, 0);
    EXPECT_EQ(GetBoard().mScore, 2 * 20 + 50 + 50) << "for the contact and for the letter";
    Blast(1, 1, 1);
    EXPECT_EQ(Collected(CollectGoal::Mail), 1);
    StartRound();
    Blast(1, 1, 1);
    EXPECT_EQ(Collected(CollectGoal::Mail), 2) << "a power-up that came too late is not remembered";
    Play(0, 0);
    EXPECT_EQ(Collected(CollectGoal::Mail), 2);

    Load(TestLevel({"R++++", "RF+F+"}).Drops("R").Set("photo", 1).Set("bluecube", 1));
    const SceneObject& light = *ItemAt(3, 0)->ParentContainer->Find("PositionFixer/Camera/jar-iris-frame/red");
    // A camera needs two hits for a photo: the first turns on its light, the second takes the
    // picture. Here the right camera is armed, then the left one delivers the only photo wanted,
    // so the right one goes dark and stays dark when hit again.
    BlastRound(4, 1);
    EXPECT_TRUE(light.IsActive());
    Play(0, 0);
    TapCell(0, 0);
    EXPECT_TRUE(StepUntil([] { return InstanceCount("PhotoCollectItem") == 1; }, 1));
    BlastRound(4, 1);
    EXPECT_FALSE(light.IsActive()) << "disarmed without a photo";
    BlastRound(4, 1);
    EXPECT_FALSE(light.IsActive());
    EXPECT_EQ(Collected(CollectGoal::JarPhoto), 1);
}

// The floor is not polled in every frame, so each case is tried at every phase of that rhythm.
TEST_F(MultiCellTest, ToysThatReachTheFloorOnTheLastMoveWin) {
    // The digit in a level is not the number in the goal's name: 3 counts for toy1. The single
    // move is used up by the tap, so the toy must be noticed on the floor before the level is
    // given up as lost.
    const std::pair<TestLevel, std::string_view> cases[] = {
        {TestLevel({"3B", "RB", "RG"}).Drops("Y"), "toy1"},
        {TestLevel({"++", "5+", "RR"}).Drops("Y"), "toy5"},
        {TestLevel({"++", "5+", "RR"}), "toy5"},
    };
    for (const auto& [level, goal] : cases) {
        for (int phase = 0; phase < 20; ++phase) {
            Load(TestLevel(level).Set(goal, 1).Set("maxMoves", 1));
            while (Time::Frame() % 20 != phase) Step();
            TapCell(0, 0);
            ASSERT_TRUE(StepUntil([&] { return EventCount(kWon) + EventCount(kLost) > 0; }));
            ASSERT_EQ(EventCount(kLost), 0) << Picture() << " at phase " << phase;
            EXPECT_EQ(Picture().find_first_of("35+"), std::string::npos);
        }
    }
}

TEST_F(MultiCellTest, ToysLeaveOneAfterAnotherAndWaitInJail) {
    Load(TestLevel({"1267"}).Cover("jail", {"...j"}).Set("toy3", 1).Set("toy6", 5));
    const int start = Time::Frame();
    std::vector<int> frames;
    for (int x = 0; x < 3; ++x) {
        ASSERT_TRUE(StepUntil([&] { return !ItemAt(x, 0); }));
        frames.push_back(Time::Frame());
    }
    EXPECT_NEAR(frames[0] - start, 27, 1) << "the first waits as long as in a fresh process";
    EXPECT_NEAR(frames[1] - frames[0], 6, 1);
    EXPECT_NEAR(frames[2] - frames[1], 6, 1);
    Settle();
    EXPECT_EQ(Picture(), "...7");
    EXPECT_EQ(Collected(CollectGoal::ToyGoal1), 1);
    EXPECT_EQ(Collected(CollectGoal::ToyGoal2), 0) << "no goal of this level";

    EXPECT_TRUE(ItemAt(3, 0)->BoosterHammerCanBeUsed());
    // A hammer is accepted only as long as the jail is there; without it the toy leaves by itself.
    Cell(3, 0).RemoveJailLayer();
    EXPECT_FALSE(ItemAt(3, 0)->BoosterHammerCanBeUsed());
    Settle();
    EXPECT_EQ(Picture(), "....");
}

TEST_F(MultiCellTest, ReusedToyMovesAgain) {
    Load(TestLevel({"1"}));
    const AbstractBlock* toy = ItemAt(0, 0);
    Settle();
    StepSeconds(2);
    Load(TestLevel({"2", "R", "R"}));
    // The test proves something only if the pool hands out the same object. Its sorting must then
    // follow the new row, 2, and not the row 0 of its first use.
    ASSERT_EQ(ItemAt(0, 2), toy);
    StepSeconds(0.5);
    EXPECT_GT(std::abs(toy->ParentContainer->Find("PositionFixer/Sprite")->LocalEulerAngles().z), 1);
    EXPECT_EQ(toy->GetSorting(), DefinedSorting::GetBlockSorting(2));
}

TEST_F(MultiCellTest, DollFallsOnlyWhereBothColumnsHaveRoom) {
    // The rocket at the top right only wakes gravity, and the mailboxes stand in the way.
    const std::pair<TestLevel, std::string_view> cases[] = {
        {TestLevel({"12|", "++#", "5+#", "..#", ".L#"}), ".../12#/++#/5+#/.L#"},
        {TestLevel({"++|", "5+#", "###", "..#", "..#", "LL#"}), ".../..#/###/++#/5+#/LL#"},
        {TestLevel({"++|", "5+#", "###", "..#", "LL#"}), "++./5+#/###/..#/LL#"},
        // Past the hole on its left, it would land on the upper mailbox.
        {TestLevel({"++|", "5+#", "#.#", ".L#", ".L#"}), "++./5+#/#.#/.L#/.L#"},
    };
    for (const auto& [level, end] : cases) {
        Load(level);
        Play(2, GetBoard().CurrentBlockSpaceGrid.YLength() - 1);
        EXPECT_EQ(Picture(), end);
    }
}

TEST_F(MultiCellTest, PiecesThatLeaveTheGridAreNotPlaced) {
    // The shelf needs cells on every side of D, and the doll and the castle a column to their
    // right, so all three reach outside the grid. Each is reported and leaves its cells empty.
    Load(TestLevel({"D.5", "R.C", "R.B"}));
    EXPECT_EQ(mLog.TakeErrors("does not fit"), 3);
    EXPECT_EQ(Picture(), ".../R../R.B");
    EXPECT_EQ(InstanceCount("DuckPatItem") + InstanceCount("BigDollToy5Item") + InstanceCount("SandCastleItem"), 0);

    // Cubes that the file puts under a shelf do not stay behind on the screen.
    Load(TestLevel({"RRR", "RDR", "RRR"}));
    EXPECT_EQ(Picture(), "+++/+D+/+++");
    EXPECT_EQ(InstanceCount("SolidColorItem"), 0);
}

TEST_F(MultiCellTest, ClearingTheBoardEndsWhatWasUnderWay) {
    const TestLevel level = TestLevel({"+++++++", "+D+F+C+", "+++++++", "LU1E+5+"})
                                .Cover("duckColor", {"RRR....", "RRR....", "RRR....", "......."})
                                .Set("duck", 99)
                                .Set("photo", 9)
                                .Set("mailbox", 9)
                                .Set("toy5", 9);
    for (const int frames : {0, 3, 20}) {
        // Double bombs take the shelf from 12 to 2 in steps of two, which fit its rows of four.
        // One hit then arms the camera, so the hits that follow start the photo, the shelf's
        // collapse and the other items' reactions together, and the board is cleared 0, 3 or 20
        // frames later.
        Load(level);
        while (Layers(1, 2) > 2) BlastRound(0, 1, ExplodeReason::BombBombCombo);
        BlastRound(3, 2);
        for (const auto& [x, y] : {std::pair{3, 2}, {5, 2}, {3, 0}, {1, 0}, {0, 1}, {0, 0}}) {
            BlastRound(x, y, ExplodeReason::BombBombCombo);
        }
        Step(frames);
        Lua("BlockPuzzle.ClearBoadUi()");
        Step(2);

        // The added row of cubes moves everything up by one and keeps the toys off the floor,
        // where they would leave. Shelf, castle and basket must be back at their full 12, 6 and 6
        // layers.
        Load(TestLevel({"+++++++", "+D+F+C+", "+++++++", "LU1E+5+", "RRRRRRR"}).Set("photo", 9).Set("mailbox", 9));
        StepSeconds(2);
        EXPECT_EQ(Picture(), "+++++++/+D+F+C+/+++++++/LU1E+5+/RRRRRRR");
        EXPECT_EQ(Unrest(), "");
        EXPECT_EQ(SoundCount(525), 0) << "nothing has arrived at a goal";
        EXPECT_EQ(Layers(1, 3) + Layers(5, 3) + Layers(3, 1), 12 + 6 + 6);
    }
}

}  // namespace
}  // namespace kw

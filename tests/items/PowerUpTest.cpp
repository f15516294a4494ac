/*
 * Fires power-ups on small lettered boards and checks which cubes a blast destroys, when it
 * reaches them, what it scores and what it leaves behind. Fire() does most of the measuring: it
 * notes the cubes before the tap, steps until the board is at rest and keeps the time at which
 * each noted cube was recycled. Marked() turns such findings into a picture laid out like the
 * level, top row first and y = 0 last, so expected areas can be read as drawings.
 */
#include <functional>
#include <map>
#include <utility>

#include "board/blocks/SolidColorItem.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "items/powerups/BombItem.h"
#include "items/powerups/RotorRocketItem.h"
#include "playscene/views/BoardFooter.h"
#include "resources/pools/PrefabManager.h"
#include "support/PlayTest.h"

namespace kw {
namespace {

// Each wait of a blast may end up to a frame late.
constexpr double kSlack = 0.07;
// Touching power-ups merge first, which delays the hits of their combined blast by this much.
constexpr double kMergeSeconds = 0.35;
constexpr int kCubeScore = 20;
constexpr int kCubeSound = 520;
constexpr int kRocketSound = 553;
constexpr int kBombSound = 560;

// A board of 9 by 9 without a group, with four red cubes and the given row in its middle.
TestLevel Field(std::string_view middleRow) {
    // Neighbouring cubes differ in colour, so none of them form a group. The red ones stand at (0,
    // 8), (7, 7), (1, 1) and (8, 0) as targets for a red wind ball, and the given row lands at y =
    // 4.
    return TestLevel({"RGBGBGBGB", "GBGBGBGRG", "BGBGBGBGB", "GBGBGBGBG", middleRow,  //
                      "GBGBGBGBG", "BGBGBGBGB", "GRGBGBGBG", "BGBGBGBGR"})
        .Drops("Y");
}

// One level for each kind of blast, to be tapped in the middle.
constexpr std::string_view kEveryBlast[] = {"BGBG-GBGB", "BGBG*GBGB", "BGBGrGBGB", "BGB--GBGB", "BGB*-GBGB",
                                            "BGB**GBGB", "BGB-rGBGB", "BGB*rGBGB", "BGBbrGBGB"};

// An obstacle that refuses every hit, and may leave its cell all the same.
class Stubborn : public SpriteBaseItem, public IDyeingProperty {
    KW_TYPE(Stubborn, SpriteBaseItem);

public:
    // The other scores here are multiples of ten, so a total that ends in 7 shows that the
    // obstacle was counted.
    static constexpr int kScore = 7;

    // The cell should be empty, as one drawn with a dot is. The object is built by hand, since no
    // level letter stands for it.
    static Stubborn& PutInto(BlockSpace& cell) {
        SceneObject& object = SceneObject::Create("Stubborn");
        object.SetPosition(cell.mFrozenPosition);
        auto& item = object.AddComponent<Stubborn>();
        item.CurrentSpriteRenderer = object.AddComponent<SpriteRenderer>();
        cell.SetCurrentBlock(&item);
        return item;
    }

    BlockType AsBlockType() const override { return BlockType::Ice; }
    int GetScore() const override { return kScore; }
    bool CanFall() const override { return false; }
    bool CanGenerateScoreOnEachTryExplode() const override { return mScoresOnEachTry; }
    // Refuses in either case. With mLeaves set it gives up its cell first, so the blast finds the
    // cell empty although it was told that nothing exploded.
    bool TryExplode() override {
        if (mLeaves) SetCurrentBlockSpace(nullptr);
        return false;
    }
    void Dyeing(BlockSpace&) override { ++mSpreads; }
    void AnimationEnded() override {}

    bool mScoresOnEachTry = false;
    bool mLeaves = false;
    int mSpreads = 0;
};

KW_DEFINE_TYPE(Stubborn) {}

class PowerUpTest : public PlayTest {
protected:
    // Taps a cell and plays the move out, noting what becomes of the cubes that are there now.
    void Fire(int x, int y) {
        // Keeps the cubes themselves, because their cells are soon refilled with others.
        std::map<std::pair<int, int>, const AbstractBlock*> cubes;
        for (const BlockSpace* cell : GetBoard().CurrentBlockSpaceGrid.WalkOnAll()) {
            if (const auto* cube = ItemAt<SolidColorItem>(cell->X, cell->Y)) cubes[{cell->X, cell->Y}] = cube;
        }
        mSecondsToHit.clear();
        mRaises.clear();
        GetBoard().OnRaiseScoreEvents.Subscribe([this](int points) { mRaises.push_back(points); });

        TapCell(x, y);
        const double start = Time::Now();
        EXPECT_TRUE(StepUntil(
            [&] {
                for (const auto& [place, cube] : cubes) {
                    // emplace keeps the first time, so later frames, in which the cube may still
                    // be marked as recycled, change nothing. This comes before the check for rest,
                    // so that the last frame counts too.
                    if (cube->mIsReCycled) mSecondsToHit.emplace(place, Time::Now() - start);
                }
                return Unrest().empty();
            },
            20));
        Settle();
    }

    // A picture of the board with an x for each cell that `isMarked`.
    static std::string Marked(const std::function<bool(int x, int y)>& isMarked) {
        const BlockSpaceGrid& grid = GetBoard().CurrentBlockSpaceGrid;
        std::string picture;
        for (int y = grid.YLength() - 1; y >= 0; --y) {
            for (int x = 0; x < grid.XLength(); ++x) picture += isMarked(x, y) ? 'x' : '.';
            if (y > 0) picture += '/';
        }
        return picture;
    }

    // Where the cubes that the last move destroyed had stood.
    std::string Destroyed() const {
        return Marked([this](int x, int y) { return mSecondsToHit.contains({x, y}); });
    }

    // at() throws for a cube that was not destroyed, so a missing hit cannot pass for a time of 0.
    double SecondsToHit(int x, int y) const { return mSecondsToHit.at({x, y}); }
    static bool IsFull() { return Picture().find('.') == std::string::npos; }

    std::map<std::pair<int, int>, double> mSecondsToHit;
    std::vector<int> mRaises;
};

TEST_F(PowerUpTest, LargeGroupsLeavePowerUps) {
    // The tapped cell is index 2 of the picture. Four cubes leave it empty, five or six leave a
    // rocket of either direction, seven a bomb and nine a wind ball. The blue row keeps the result
    // from falling.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"RRRRGGGGG", "."}, {"RRRRRGGGG", "-|"}, {"RRRRRRGGG", "-|"}, {"RRRRRRRGG", "*"}, {"RRRRRRRRR", "r"}};
    for (const auto& [row, left] : cases) {
        Load(TestLevel({row, "BBBBBBBBB"}));
        Play(2, 1);
        EXPECT_NE(left.find(Picture()[2]), left.npos) << row << " leaves " << Picture();
        EXPECT_EQ(GetBoard().mMovesPerformed, 1);
    }
}

TEST_F(PowerUpTest, EachBlastClearsItsAreaOnTimeAndScoresOnce) {
    const double cellSeconds = BoardFooter::CellWorldSize() / 1.8;
    // Only cubes are marked as destroyed, so the cells of the power-ups stay dots, as (3, 4) and
    // (4, 4) do in a combo. The time is measured at the one cell named by `probe`.
    const struct {
        std::string_view row;
        std::string_view destroyed;
        int ownScore;
        std::pair<int, int> probe;
        double secondsToProbe;
    } cases[] = {
        {"BGBG-GBGB",
         "........./........./........./........./xxxx.xxxx/........./........./........./.........",
         200,
         {8, 4},
         0.38 + 3 * cellSeconds},
        {"BGBG|GBGB",
         "....x..../....x..../....x..../....x..../........./....x..../....x..../....x..../....x....",
         200,
         {4, 3},
         0.38},
        {"BGBG*GBGB",
         "........./........./........./...xxx.../...x.x.../...xxx.../........./........./.........",
         350,
         {3, 3},
         0.5},
        {"BGBGrGBGB",
         "x......../.......x./........./........./........./........./........./.x......./........x",
         500,
         {8, 0},
         1.12 + 4 * 0.05 + 0.05},
        {"BGB--GBGB",
         "....x..../....x..../....x..../....x..../xxx..xxxx/....x..../....x..../....x..../....x....",
         600,
         {4, 8},
         kMergeSeconds + 0.38 + 3 * cellSeconds},
        {"BGB*-GBGB",
         "...xxx.../...xxx.../...xxx.../xxxxxxxxx/xxx..xxxx/xxxxxxxxx/...xxx.../...xxx.../...xxx...",
         750,
         {5, 5},
         kMergeSeconds + 0.98 + 0.05},
        {"BGB**GBGB",
         "........./.xxxxxxx./.xxxxxxx./.xxxxxxx./.xx..xxx./.xxxxxxx./.xxxxxxx./.xxxxxxx./.........",
         1050,
         {1, 1},
         kMergeSeconds + 1.4},
        {"BGBbrGBGB",
         "xxxxxxxxx/xxxxxxxxx/xxxxxxxxx/xxxxxxxxx/xxx..xxxx/xxxxxxxxx/xxxxxxxxx/xxxxxxxxx/xxxxxxxxx",
         1500,
         {8, 4},
         kMergeSeconds + 1.94 + 2 * 0.05},
    };
    for (const auto& blast : cases) {
        SCOPED_TRACE(blast.row);
        Load(Field(blast.row));
        Fire(4, 4);
        ASSERT_EQ(Destroyed(), blast.destroyed);
        // In the first case the cube next to the rocket is hit at 0.38 seconds and the one at x =
        // 8 three cells later. The window reaches from 0.035 seconds early to 0.105 late.
        EXPECT_NEAR(mSecondsToHit.at(blast.probe), blast.secondsToProbe + kSlack / 2, kSlack);
        // The whole blast reports its score in one event: a rocket with eight cubes in its line
        // gives 200 + 8 * 20 = 360.
        EXPECT_EQ(mRaises, std::vector{blast.ownScore + kCubeScore * static_cast<int>(mSecondsToHit.size())});
        EXPECT_EQ(GetBoard().mMovesPerformed, 1);
        EXPECT_TRUE(IsFull()) << Picture();
    }
}

TEST_F(PowerUpTest, BlastsAtTheEdgesAreClippedAndLoseNoTimeThere) {
    const double cellSeconds = BoardFooter::CellWorldSize() / 1.8;
    // The time depends on the distance alone: from x = 0 the cube at x = 8 is hit seven cells
    // after the nearest one, though there is nothing to fly over on the left.
    const struct {
        TestLevel level;
        std::pair<int, int> tapped;
        std::string_view destroyed;
        int ownScore;
        std::pair<int, int> probe;
        double secondsToProbe;
    } cases[] = {
        {Field("-GBGBGBGB"),
         {0, 4},
         "........./........./........./........./.xxxxxxxx/........./........./........./.........",
         200,
         {8, 4},
         0.38 + 7 * cellSeconds},
        {TestLevel({"GBGBG", "BGBGB", "GBGBG", "BGBGB", "--GBG"}),
         {0, 0},
         "x..../x..../x..../x..../..xxx",
         600,
         {4, 0},
         kMergeSeconds + 0.38 + 3 * cellSeconds},
        {TestLevel({"GBGBG", "BGBGB", "*-GBG", "BGBGB", "GBGBG"}),
         {0, 2},
         "xx.../xxxxx/..xxx/xxxxx/xx...",
         750,
         {4, 2},
         kMergeSeconds + 0.98 + 3 * cellSeconds},
        {TestLevel({"GBGBGBG", "BGBGBGB", "GBGBGBG", "BGBGBGB", "GB**GBG", "BGBGBGB", "GBGBGBG"}),
         {2, 2},
         "......./xxxxxx./xxxxxx./xxxxxx./xx..xx./xxxxxx./xxxxxx.",
         1050,
         {5, 5},
         kMergeSeconds + 1.4},
        {TestLevel({"GBG", "BGB", "rrG"}), {0, 0}, "xxx/xxx/..x", 1500, {2, 2}, kMergeSeconds + 1.94 + 2 * 0.05},
    };
    for (const auto& blast : cases) {
        SCOPED_TRACE(blast.destroyed);
        Load(TestLevel(blast.level).Drops("Y"));
        Fire(blast.tapped.first, blast.tapped.second);
        // The double bomb at (2, 2) reaches three cells each way, so its square covers 0 to 5 and
        // loses what would lie at -1.
        ASSERT_EQ(Destroyed(), blast.destroyed);
        EXPECT_NEAR(SecondsToHit(blast.probe.first, blast.probe.second), blast.secondsToProbe + kSlack / 2, kSlack);
        EXPECT_EQ(mRaises, std::vector{blast.ownScore + kCubeScore * static_cast<int>(mSecondsToHit.size())});
        EXPECT_TRUE(IsFull()) << Picture();
    }
}

TEST_F(PowerUpTest, EachBlastClosesItsOwnCellsAndAllButTheBombPauseGravity) {
    // A closed cell is one that refuses a falling item, looked at `seconds` after the tap. A bomb
    // closes its own cell at 0.3 seconds and the 3 by 3 around it at 0.58, once it has gone off.
    const struct {
        std::string_view row;
        double seconds;
        std::string_view closed;
        bool pausesGravity;
        int tapped = 2;
    } cases[] = {
        {"BG-GB", 0.3, "..x../..x../..x..", true},    {"BG|GB", 0.3, "...../xxxxx/.....", true},
        {"BG*GB", 0.3, "...../..x../.....", false},   {"BG*GB", 0.58, ".xxx./.xxx./.xxx.", false},
        {"BGrGB", 0.5, "...../..x../.....", true},    {"B--GB", 0.7, "...../.xx../.....", true},
        {"B*-GB", 0.7, ".xxx./.xxx./.xxx.", true},    {"B**GB", 0.7, "...../.xx../.....", true},
        {"*-GBG", 0.7, "xx.../xx.../xx...", true, 0},
    };
    for (const auto& [row, seconds, closed, pausesGravity, tapped] : cases) {
        SCOPED_TRACE(fmt::format("{} after {} s", row, seconds));
        Load(TestLevel({"GBGBG", row, "GBGBG"}).Drops("Y"));
        TapCell(tapped, 1);
        StepSeconds(seconds);
        EXPECT_EQ(Marked([](int x, int y) { return !Cell(x, y).CanItemFallInside(); }), closed);
        EXPECT_EQ(GetBoard().Busy().mFallBlockerCounter.IsHeld(), pausesGravity);
    }
}

TEST_F(PowerUpTest, ARocketThatAllowsFallsClosesOnlyTheLineAcrossItsFlight) {
    for (const auto& [row, closed] : {std::pair("BG-GB", "..x../..x../..x.."), {"BG|GB", "...../xxxxx/....."}}) {
        SCOPED_TRACE(row);
        Load(TestLevel({"GBGBG", row, "GBGBG"}).Drops("Y"));
        auto* rocket = ItemAt<RotorRocketItem>(2, 1);
        rocket->AllowBlockFalls();
        rocket->AutoExplodeAndRecycle();
        // A yellow cube in the picture shows that the board is being refilled while the rocket
        // still flies.
        ASSERT_TRUE(StepUntil([] { return Picture().find('Y') != std::string::npos; }, 0.6));
        EXPECT_FALSE(GetBoard().Busy().mFallBlockerCounter.IsHeld());
        EXPECT_EQ(Marked([](int x, int y) { return !Cell(x, y).CanItemFallInside(); }), closed) << Picture();
        Settle();
        EXPECT_TRUE(IsFull()) << Picture();
    }
}

TEST_F(PowerUpTest, AWindBallSparesCubesThatFallOrAreJailed) {
    // The bomb sets the wind ball off, and red cubes drop into the gaps that it leaves while the wind ball swells.
    Load(TestLevel({"GBR", "BGB", "GBG", "BGB", "GrG", "*GB"})
             .Cover("jail", {"..j", "...", "...", "...", "...", "..."})
             .Drops("R"));
    Fire(0, 0);
    // The bomb takes two cubes and scores 390. The wind ball reports a bare 500, so it has hit
    // neither the falling red cubes nor the jailed one.
    EXPECT_EQ(mRaises, (std::vector{350 + 2 * kCubeScore, 500}));
    EXPECT_EQ(CoverPicture().substr(0, 3), "..j");
    EXPECT_EQ(Picture().substr(0, 3), "RRR") << Picture();
}

TEST_F(PowerUpTest, OnlyAWindBallLeavesCubesTheirOwnSound) {
    // The cubes' own sound is heard under a lone wind ball, but not under a rocket, a bomb or two
    // merged wind balls.
    for (const auto& [row, isHeard] : {std::pair("-R", false), {"*R", false}, {"rbR", false}, {"rR", true}}) {
        Load(TestLevel({row}).Drops("Y"));
        Play(0, 0);
        EXPECT_EQ(SoundCount(kCubeSound) > 0, isHeard) << row;
    }
}

TEST_F(PowerUpTest, BlastsAreClippedAtEdgesAndCrossHoles) {
    Load(TestLevel({"BGB", "GBG", "*GB"}).Drops("Y"));
    Fire(0, 0);
    EXPECT_EQ(Destroyed(), ".../xx./.x.");

    Load(TestLevel({"GBGB", "-G#G"}).Drops("Y"));
    Fire(0, 0);
    EXPECT_EQ(Destroyed(), "..../.x.x");

    // The combo stands on the tapped rocket at (0, 0), so it clears rows 0 and 1 and columns 0 and
    // 1.
    Load(TestLevel({"GBGB", "BGBG", "*BGB", "-GBG"}).Drops("Y"));
    Fire(0, 0);
    EXPECT_EQ(Destroyed(), "xx../xx../.xxx/.xxx");
    EXPECT_TRUE(IsFull());
}

TEST_F(PowerUpTest, WindBallCombosTurnTheirColourIntoPowerUpsThatFireTogether) {
    Load(Field("BGB*rGBGB").Set("redcube", 9));
    Fire(3, 4);
    // Each red cube became a bomb with a 3 by 3 square, two of them cut off by corners. The turned
    // cubes are marked too, since they were recycled.
    EXPECT_EQ(Destroyed(), "xx....xxx/xx....xxx/......xxx/........./........./........./xxx....../xxx....xx/xxx....xx");
    // These cubes belong to different bombs, at (1, 1) and (7, 7), so equal times mean that both
    // went off in the same frame.
    EXPECT_EQ(SecondsToHit(0, 0), SecondsToHit(8, 8));
    // The red cubes count as they are turned, and earn nothing.
    EXPECT_EQ(GetBoard().CurrentBoardItemsCounter.GetUsedGoalsCount(CollectGoal::RedCube), 4);
    // A bomb in a corner has three cubes left to hit and one further inside has eight, which gives
    // 410 and 510. The combo's own 1350 comes last.
    EXPECT_EQ(mRaises, (std::vector{350 + 3 * kCubeScore, 350 + 8 * kCubeScore, 350 + 8 * kCubeScore,
                                    350 + 3 * kCubeScore, 350 + 500 + 500}));
    EXPECT_TRUE(IsFull());

    Load(Field("BGB-rGBGB"));
    TapCell(4, 4);
    EXPECT_TRUE(StepUntil([] { return ItemAt<RotorRocketItem>(0, 8) && ItemAt<RotorRocketItem>(8, 0); }));
    Settle();
    EXPECT_EQ(Picture().find_first_of("R-|."), std::string::npos) << Picture();

    // Field() has no cube of the colour 'p', so nothing is turned or hit, yet the combo scores
    // once.
    Load(Field("BGB-pGBGB"));
    Fire(4, 4);
    EXPECT_TRUE(mSecondsToHit.empty());
    EXPECT_EQ(mRaises, std::vector{200 + 500 + 500});
    EXPECT_TRUE(IsFull());
}

TEST_F(PowerUpTest, BlastsSetOffWhatTheyReachExceptTheDoubleWindBall) {
    Load(TestLevel({"RGBGR", "GBGBG", "-B*Gr"}).Drops("Y"));
    Fire(0, 0);
    EXPECT_EQ(Destroyed(), "x...x/.xxx./.x.x.");
    // The rocket takes the cubes at x = 1 and 3, the bomb the three above it and the wind ball the
    // two red ones. Each blast reports for itself, 240, 410 and 540, and no cube is paid for
    // twice.
    EXPECT_EQ(mRaises, (std::vector{200 + 2 * kCubeScore, 350 + 3 * kCubeScore, 500 + 2 * kCubeScore}));

    Load(TestLevel({"-G*G|", "GBGBG", "rbBGr"}).Cover("jail", {"....j", ".....", "....."}).Drops("Y"));
    Fire(0, 0);
    EXPECT_EQ(SoundCount(kRocketSound) + SoundCount(kBombSound), 0);
    // Nine cubes and a single event: the power-ups that the double wind ball clears do not fire or
    // score.
    EXPECT_EQ(mRaises, std::vector{1500 + 9 * kCubeScore});
    // The jail has saved one rocket, blast and all.
    ASSERT_TRUE(ItemAt<RotorRocketItem>(4, 0)) << Picture();
    Fire(4, 0);
    EXPECT_EQ(SoundCount(kRocketSound), 1);
}

TEST_F(PowerUpTest, ARocketsRefusedHitGivesAPowerUpItsBlastBack) {
    Load(TestLevel({"-G*G"}).Cover("jail", {"..j."}).Drops("Y"));
    // Set by hand before the rocket's hit, which is spent on the jail. The bomb must still go off
    // in full when it is tapped afterwards and take the cubes on both sides.
    ItemAt<BombItem>(2, 0)->mSpecialItemCanOnlyExplodeSelf = true;
    Fire(0, 0);
    ASSERT_EQ(CoverPicture(), "....");
    Fire(2, 0);
    EXPECT_EQ(SoundCount(kBombSound), 1);
    EXPECT_EQ(Destroyed(), ".x.x");
}

TEST_F(PowerUpTest, CoversTakeOrSweetenTheHit) {
    Load(TestLevel({"-G*GB"}).Cover("jail", {".Jj.."}).Cover("bubble", {"...w."}).Drops("Y"));
    Fire(0, 0);
    // 'J' loses one of its two layers and keeps its cube. The single jail goes, but the bomb in it
    // neither fires nor leaves. The hit on the bubble also destroys its cube and adds 500, for a
    // total of 740.
    EXPECT_EQ(Picture(), "YG*YY");
    EXPECT_EQ(CoverPicture(), ".j...");
    EXPECT_EQ(mRaises, std::vector{200 + 500 + 2 * kCubeScore});

    Load(TestLevel({"rRRRR"}).Cover("jail", {".j..."}).Cover("bag", {"..cu."}).Drops("Y"));
    Fire(0, 0);
    // The wind ball leaves the jailed cube, its jail and the cube under 'c' alone, while the one
    // under 'u' goes like the bare one.
    EXPECT_EQ(Destroyed(), "...xx");
    EXPECT_EQ(CoverPicture().substr(0, 2), ".j");
}

TEST_F(PowerUpTest, EachBlastScoresRefusedHitsByItsOwnRules) {
    // A rocket counts the obstacle if it scores on each try or leaves. A bomb counts it for the
    // try alone, and once if both hold. For two bombs a leaving obstacle adds nothing in "..**",
    // but "G.**" gives 1050 + 20 + 7 = 1077.
    const struct {
        std::string_view row;
        bool scoresOnEachTry;
        bool leaves;
        int points;
    } cases[] = {
        {"..-", false, false, 200},  {"..-", true, false, 207},   {"..-", false, true, 207},
        {"..*", true, false, 357},   {"..*", true, true, 357},    {"..*", false, true, 350},
        {"..**", true, false, 1057}, {"..**", false, true, 1050}, {"G.**", false, true, 1077},
        {"..rb", false, true, 1507},
    };
    for (const auto& [row, scoresOnEachTry, leaves, points] : cases) {
        Load(TestLevel({row}));
        Stubborn& obstacle = Stubborn::PutInto(Cell(1, 0));
        obstacle.mScoresOnEachTry = scoresOnEachTry;
        obstacle.mLeaves = leaves;
        Fire(2, 0);
        EXPECT_EQ(mRaises, std::vector{points}) << row << ", each try: " << scoresOnEachTry << ", leaves: " << leaves;
    }
}

TEST_F(PowerUpTest, IceSpreadsOnceAfterAChainThatMissedIt) {
    // The merged bomb and rocket at (0, 0) clear rows 0 and 1. Ice in row 2 is missed and spreads
    // once; in row 1 it is hit, and even a refused hit keeps it from spreading.
    for (const auto& [top, spreads] : {std::pair{2, 1}, {1, 0}}) {
        Load(TestLevel({"GBGB.", "BGBG.", "*-BGB"}).Drops("Y"));
        Stubborn& ice = Stubborn::PutInto(Cell(4, top));
        GetBoard().AddIceBlock(ice);
        Play(0, 0);
        EXPECT_EQ(ice.mSpreads, spreads) << "ice in row " << top;
    }
}

TEST_F(PowerUpTest, AnAutomaticFiringBreaksThroughJails) {
    Load(TestLevel({"GB-GB"}).Cover("jail", {"..J.."}).Drops("Y"));
    // Fired by code instead of a tap, the rocket goes off although its jail has two layers.
    ItemAt<SpecialItem>(2, 0)->AutoExplodeAndRecycle();
    Step(2);
    EXPECT_FALSE(GetBoard().mTapIsUserInteractionEnabled());
    Settle();
    EXPECT_EQ(Picture(), "YYYYY");

    // The merge takes one of the layers over the wind ball, where the combo then stands.
    Load(TestLevel({"RB*rG"}).Cover("jail", {"...J."}).Drops("Y"));
    Play(2, 0);
    // The combo stands at x = 3, and its own firing takes the second layer there. The red cube at
    // x = 0 turns into a bomb that reaches x = 1, so 'G' survives.
    EXPECT_EQ(Picture(), "YYYYG");
    EXPECT_EQ(CoverPicture(), ".....");
}

TEST_F(PowerUpTest, AnAutomaticFiringSparesTheNextUseOfItsItem) {
    Load(TestLevel({"GG*BB"}).Drops("*"));
    auto* bomb = ItemAt<BombItem>(2, 0);
    // The firing is due in half a second. Before that the bomb leaves its cell and is recycled,
    // and the refill brings the same object back.
    bomb->AutoExplodeAndRecycle(0.5f);
    Cell(2, 0).SetCurrentBlock(nullptr);
    bomb->ReCycledSelf();
    StepSeconds(1);
    Settle();
    // The equal pointer shows that the object was reused; still standing after a second, it has
    // not carried out the old firing.
    EXPECT_EQ(ItemAt(2, 0), bomb);
    EXPECT_EQ(Picture(), "GG*BB");
}

TEST_F(PowerUpTest, RocketsTurnAfterEveryLaterMoveUntilTheyAreHit) {
    Load(TestLevel({"RRRRRGG-"}).Drops("Y"));
    Play(0, 0);
    EXPECT_EQ(Picture().back(), '|');
    const char made = Picture().front();
    Play(5, 0);
    EXPECT_EQ(Picture().back(), '-');
    EXPECT_NE(Picture().front(), made);

    // Gravity first runs, and turns the rockets, in the frame after the bomb has hit this one.
    Load(TestLevel({"BGBGB", "G-GBG", "*GBGB"}).Drops("Y"));
    Fire(0, 0);
    // (4, 1) lies in the rocket's row and beyond the bomb's reach of one cell, so it is hit only
    // if the rocket still points sideways.
    EXPECT_TRUE(mSecondsToHit.contains({4, 1})) << Destroyed();
}

TEST_F(PowerUpTest, ACombosItemTakesTheCellOfItsFirstWindBallElseTheTappedOne) {
    // `combo` is the x at which the combined item appears. Without a wind ball that is the tapped
    // cell. "*r-" tapped at 0 gives 1, where the wind ball is, and "rb-" tapped at 2 gives 1 too,
    // the nearer of its two.
    const struct {
        std::string_view row;
        int tapped, combo;
    } cases[] = {{"-*-", 0, 0}, {"-*-", 2, 2}, {"*r-", 0, 1}, {"rb-", 2, 1}};
    for (const auto& [row, tapped, combo] : cases) {
        SCOPED_TRACE(fmt::format("{} tapped at {}", row, tapped));
        Load(TestLevel({"GBG", row}).Drops("Y"));
        TapCell(tapped, 0);
        EXPECT_EQ(GetBoard().mMovesPerformed, 1);
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(ItemAt<IComboSpecialItem>(x, 0) != nullptr, x == combo) << x;
            EXPECT_FALSE(Cell(x, 0).CanItemFallInside()) << x;
        }
    }
}

TEST_F(PowerUpTest, TouchingPowerUpsShowOneComboHintEach) {
    Load(TestLevel({"-*G|", "GGBG"}).Drops("Y"));
    StepSeconds(1);
    // The first rocket touches the bomb and both get a hint; the rocket at x = 3 has no power-up
    // beside it.
    EXPECT_EQ(InstanceCount("ComboItemHintParticle"), 2);
    TapCell(0, 1);
    EXPECT_EQ(InstanceCount("ComboItemHintParticle"), 0) << "merging power-ups drop theirs at once";
    StepSeconds(0.5);
    EXPECT_EQ(InstanceCount("ComboItemHintParticle"), 0);
}

TEST_F(PowerUpTest, AFailingBlastIsLoggedAndReleasesTheBoard) {
    Load(TestLevel({"G**B"}).Drops("Y"));
    // Throws from inside the blast, at the point where it reports its score. The cubes must still
    // be cleared, the board refilled and the combined item removed.
    GetBoard().OnRaiseScoreEvents.Subscribe([](int) { throw std::runtime_error("no score today"); });
    Play(1, 0);
    EXPECT_EQ(mLog.TakeErrors("no score today"), 1);
    EXPECT_EQ(Picture(), "YYYY");
    EXPECT_EQ(InstanceCount("DoubleBombItem"), 0);
}

TEST_F(PowerUpTest, ClearingTheBoardInMidBlastLeavesNothingBehind) {
    const TestLevel next({"-G*Gr", "GGBBG"});
    Load(next);
    StepSeconds(1);
    const int spawned = PrefabManager::ObjectsPool()->SpawnedCount();

    for (const std::string_view row : kEveryBlast) {
        // The times run from within the merge, which lasts 0.35 seconds, to shortly before the
        // double wind ball hits at about 2.3.
        for (const double seconds : {0.05, 0.45, 1.2, 2.0}) {
            SCOPED_TRACE(fmt::format("{} after {} s", row, seconds));
            Load(Field(row));
            TapCell(4, 4);
            StepSeconds(seconds);
            Load(next);
            StepSeconds(0.6);
            // A wait of the old blast that still ran would change the new level's picture or add
            // to its score.
            ASSERT_EQ(Unrest(), "");
            ASSERT_EQ(Picture(), "-G*Gr/GGBBG");
            ASSERT_EQ(GetBoard().mScore, 0);
        }
    }
    StepSeconds(4);
    EXPECT_EQ(PrefabManager::ObjectsPool()->SpawnedCount(), spawned);
}

TEST_F(PowerUpTest, AScriptMayLoadALevelFromInsideABlast) {
    for (const std::string_view row : kEveryBlast) {
        SCOPED_TRACE(row);
        // The bubbles give each kind of blast a goal to collect: (6, 4) lies in a rocket's line,
        // (5, 5) in a bomb's square, and (0, 8) holds a red cube for the wind ball.
        Load(Field(row)
                 .Cover("bubble", {"w........", ".........", ".........", ".....w...", "......w..",  //
                                   ".........", ".........", ".........", "........."})
                 .Set("bubble", 9));
        WriteLevel(TestLevel({"-G*Gr", "GGBBG"}));
        GetBoard().OnCollectGoalInstantly.Subscribe(
            [this](CollectGoal) { Lua(fmt::format("BlockPuzzle.ClearBoadUi() BlockPuzzle.LoadLevel({})", kLevelNo)); });
        TapCell(4, 4);
        // Field() is nine cells wide and the next level five, so the width tells when the script's
        // level has arrived.
        ASSERT_TRUE(StepUntil([] { return GetBoard().CurrentBlockSpaceGrid.XLength() == 5; }));
        StepSeconds(1.5);
        EXPECT_EQ(Unrest(), "");
        EXPECT_EQ(Picture(), "-G*Gr/GGBBG");
        EXPECT_EQ(GetBoard().mScore, 0);
    }
}

}  // namespace
}  // namespace kw

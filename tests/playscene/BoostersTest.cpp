/*
 * Plays the four boosters on small boards and compares the board, written as text, with what each
 * should leave behind. A booster is armed by its button and spent by the next tap on a cell; the
 * first fixture wires the buttons to the Lua entry points itself and reads payments from the
 * recorded events. The tests cover locking, refusal, covers and winning, and then break sequences
 * off at different frames to see that the visuals vanish and the board takes moves again. The
 * second fixture runs the whole screen flow with a saved profile, so there the counts, coins and
 * purchases are checked as well.
 */
#include <string>
#include <vector>

#include "board/BlockGlobal.h"
#include "board/managers/LevelManager.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/text/Label.h"
#include "playscene/BoardUiPuzzle.h"
#include "playscene/boosters/BoosterManager.h"
#include "playscene/views/BoardUi.h"
#include "resources/pools/PrefabPoolExtensions.h"
#include "support/PlayTest.h"
#include "support/ScreensTest.h"
#include "support/Withhold.h"

namespace kw {
namespace {

constexpr int kArmSound = 530;
constexpr std::string_view kBoosters[] = {"Hammer", "RayGun", "Pinata", "Yoyo"};

// What a button shows: "locked", "free", "plus" or its count, and a star while it is selected.
std::string LookOf(const SceneObject& button) {
    // The marks are all children of the button at the same time, so what counts is whether a mark
    // is enabled and active, not whether it exists.
    const auto shows = [&](std::string_view mark) {
        return button.Find(mark)->GetComponent<Widget>()->IsActiveAndEnabled();
    };
    std::string look = shows("COUNT") ? button.Find("COUNT")->GetComponent<Label>()->Text() : "";
    if (shows("Locked")) look += "locked";
    if (shows("UN")) look += "free";
    if (shows("RoundPlus")) look += "plus";
    // This child is there in both states; the name of its sprite tells them apart.
    if (button.Find("Selected")->GetComponent<SpriteWidget>()->SpriteName().ends_with("Selected")) look += "*";
    return look;
}

std::string LookOfBar() {
    std::string look;
    for (const std::string_view name : kBoosters) {
        look += (look.empty() ? "" : " ") + LookOf(*BoardUiPuzzle::main->BoosterControl->Find(name));
    }
    return look;
}

class BoosterTest : public PlayTest {
protected:
    // The base set-up has to come first, because Button looks the buttons up through
    // BoardUiPuzzle::main. The booster's name is spliced into the script, so "Hammer" gives
    // SetHammerItemCount(2) and an OnClick that calls ClickToUseHammer.
    void SetUp() override {
        PlayTest::SetUp();
        for (const std::string_view name : kBoosters) {
            SetGlobal("button", Ref(Button(name)));
            Lua(
                fmt::format("BlockGlobal.Set{0}ItemCount(2) "
                            "button:GO_SetScript('OnClick', function() BlockPuzzle.ClickToUse{0}() end)",
                            name));
        }
    }

    // Orange cubes drop, so they count what was cleared.
    static TestLevel Cubes() { return TestLevel({"RBGY", "BRYG", "GYRB", "PPBR"}).Drops("O"); }

    // The script call brings the bar in line with the current level: locks, free marks and counts
    // are read after it.
    void Begin(const TestLevel& level, int levelNo = kLevelNo) {
        Load(level, levelNo);
        Lua("BlockPuzzle.ClickToBoosterPrepre()");
    }

    static SceneObject& Button(std::string_view name) { return *BoardUiPuzzle::main->BoosterControl->Find(name); }
    void PressButton(std::string_view name) { Click(WindowPointOf(Button(name))); }

    void Use(std::string_view name, int x, int y) {
        PressButton(name);
        Play(x, y);
    }

    // Picks the payments out of all recorded events, in the order they came. A use that was free,
    // refused or never made leaves the list empty.
    std::vector<ScriptArgs> PaidUses() const {
        std::vector<ScriptArgs> uses;
        for (const NamedEvent& event : mEvents) {
            if (event.name == "KITEWAVE_USEITEM") uses.push_back(event.args);
        }
        return uses;
    }

    // Counts the objects that a running booster puts on the screen, so zero means that a sequence
    // has cleaned up after itself.
    static int VisualCount() {
        return InstanceCount("Hammer2DItem") + InstanceCount("YoyoAnvil") + InstanceCount("RotorCubeAnvil") +
               InstanceCount("BoosterUseParticle");
    }
};

TEST_F(BoosterTest, EachHitsItsCellsForOnePaidUseAndNoMove) {
    // All four aim at column 2, row 1 counted from the bottom, which holds a red cube. The hammer
    // takes that cube, the ray gun its row, the yoyo its column and the pinata all four red cubes.
    // In column 2, G Y R B from the top becomes O G Y B after the hammer: what stood above moves
    // down and one orange cube fills the top.
    const struct {
        const char* button;
        const char* paid;
        const char* after;
    } cases[] = {
        {"Hammer", "HAMMER", "RBOY/BRGG/GYYB/PPBR"},
        {"RayGun", "RAYGUN", "OOOO/RBGY/BRYG/PPBR"},
        {"Pinata", "PINATA", "OOOO/BBGY/GYYG/PPBB"},
        {"Yoyo", "YOYO", "RBOY/BROG/GYOB/PPOR"},
    };
    for (const auto& [button, paid, after] : cases) {
        SCOPED_TRACE(button);
        Begin(Cubes());
        Use(button, 2, 1);
        EXPECT_EQ(Picture(), after);
        EXPECT_EQ(PaidUses(), std::vector<ScriptArgs>{{paid}});
        EXPECT_EQ(GetBoard().mMovesPerformed, 0);
        EXPECT_EQ(VisualCount(), 0);

        // The purple pair at the bottom left outlives all four boosters, so this is an ordinary
        // move, and it shows that the booster is no longer armed.
        Play(0, 0);
        EXPECT_EQ(GetBoard().mMovesPerformed, 1);
        PressButton(button);
        // One sound for each arming, the first inside Use. The number is the same in all cases, so
        // it is counted per board and not over the whole test.
        EXPECT_EQ(SoundCount(kArmSound), 2);
    }
}

TEST_F(BoosterTest, EachShakesTheBoardAlongItsWay) {
    const struct {
        const char* button;
        bool alongX;
        bool alongY;
    } cases[] = {{"Hammer", true, true}, {"RayGun", true, false}, {"Yoyo", false, true}};
    for (const auto& [button, alongX, alongY] : cases) {
        Begin(Cubes());
        const SceneObject& board = *BoardUiPuzzle::main->CrossControl;
        const Vec3 rest = board.LocalPosition();
        PressButton(button);
        TapCell(2, 1);
        // The board is back at rest by the end, so the largest offset of each axis is gathered
        // frame by frame while the sequence runs.
        Vec3 farthest{};
        ASSERT_TRUE(StepUntil([&] {
            farthest = glm::max(farthest, glm::abs(board.LocalPosition() - rest));
            return BoardUiPuzzle::main->CurrentTouchState() == UserTouchState::Normal;
        }));
        EXPECT_EQ(farthest.x > 0, alongX) << button;
        EXPECT_EQ(farthest.y > 0, alongY) << button;
    }
}

TEST_F(BoosterTest, ButtonsArmSwitchAndDisarmOnABoardAtRest) {
    // Without a level a click is turned down with -1. Raising the level number alone changes
    // nothing, since there is still no board.
    EXPECT_EQ(Lua("BlockPuzzle.ClickToUseHammer()"), "-1");
    Lua("BlockGlobal.SetCurrentLevel(20) BlockPuzzle.ClickToUseHammer()");
    EXPECT_EQ(SoundCount(kArmSound), 0) << "without a level";

    Begin(Cubes());
    PressButton("Hammer");
    EXPECT_EQ(LookOfBar(), "2* 2 2 2");
    // A sound that is still loading is not asked for twice.
    StepSeconds(0.5);
    PressButton("Yoyo");
    EXPECT_EQ(LookOfBar(), "2 2 2 2*");
    // A second press on the armed button disarms it without a sound, which is why the count below
    // stays at 2.
    PressButton("Yoyo");
    EXPECT_EQ(SoundCount(kArmSound), 2);

    // With nothing armed, the tap is a normal move on the purple pair and sets cubes falling,
    // during which a button must not arm.
    TapCell(0, 0);
    Step(2);
    PressButton("Hammer");
    EXPECT_EQ(LookOfBar(), "2 2 2 2") << "while cubes fall";
    Settle();
    EXPECT_EQ(GetBoard().mMovesPerformed, 1);
    EXPECT_TRUE(PaidUses().empty());
}

TEST_F(BoosterTest, EachIsLockedUntilItsLevelAndFreeInIt) {
    // With no hammers and no pinatas, a "plus" can be told from a count. The answers read: -1 for
    // locked, -2 for none left, 0 for accepted.
    Lua("BlockGlobal.SetHammerItemCount(0) BlockGlobal.SetPinataItemCount(0)");
    const struct {
        int level;
        const char* look;
        const char* answers;
    } cases[] = {
        {10, "locked locked locked locked", "-1, -1, -1, -1"},
        {12, "plus locked locked locked", "-2, -1, -1, -1"},
        {13, "plus free locked locked", "-2, 0, -1, -1"},
        {16, "plus 2 free locked", "-2, 0, 0, -1"},
        {19, "plus 2 plus free", "-2, 0, -2, 0"},
        {11, "free locked locked locked", "0, -1, -1, -1"},
    };
    Load(Cubes());
    for (const auto& [level, look, answers] : cases) {
        // The level number changes under a board that stays loaded, so the bar has to be refreshed
        // by script. That also drops the last selection: the ray gun is accepted in level 13, yet
        // shows a plain 2 in level 16.
        BlockGlobal::CurrentLevelNo = level;
        Lua("BlockPuzzle.ClickToBoosterPrepre()");
        EXPECT_EQ(LookOfBar(), look);
        EXPECT_EQ(Lua("BlockPuzzle.ClickToUseHammer(), BlockPuzzle.ClickToUseRayGun(), "
                      "BlockPuzzle.ClickToUsePinata(), BlockPuzzle.ClickToUseYoyo()"),
                  answers);
    }
    // Level 11 has to be the last case. It leaves the free hammer armed, which now takes the top
    // left cube without a payment, although the hammer count is 0.
    Play(0, 3);
    EXPECT_EQ(Picture(), "OBGY/BRYG/GYRB/PPBR");
    EXPECT_TRUE(PaidUses().empty());
}

TEST_F(BoosterTest, ACellThatRefusesLeavesItArmed) {
    Begin(TestLevel({"*RB", "GGY"}).Cover("bag", {".c.", "..."}).Drops("O"));
    // One tap goes to the power-up in the top row and one to the cube under the bag. Neither is a
    // target for the pinata, so nothing is hit or paid and the selection stays.
    PressButton("Pinata");
    Play(0, 1);
    Play(1, 1);
    EXPECT_EQ(Picture(), "*RB/GGY");
    EXPECT_EQ(LookOfBar(), "2 2 2* 2");
    EXPECT_TRUE(PaidUses().empty());
}

TEST_F(BoosterTest, JailsTakeTheHitsAndSweepsSetOffPowerUpsButSpareToys) {
    const TestLevel level = TestLevel({"BYGB", "R#1|", "PPGR"}).Cover("jail", {"....", "J...", "...."}).Drops("O");
    // The jail on the red cube takes the hit, going from J to j, and the cube stays. The ray gun's
    // row also reaches the power-up at its right end, which clears column 3, while # and 1 stay.
    // The pinata removes both red cubes, jail included, and the power-up merely sinks one cell
    // without going off.
    const struct {
        const char* button;
        const char* after;
        const char* covers;
    } cases[] = {
        {"Hammer", "BYGB/R#1|/PPGR", "..../j.../...."},
        {"RayGun", "BYGO/R#1O/PPGO", "..../j.../...."},
        {"Pinata", "OYGO/B#1B/PPG|", "..../..../...."},
    };
    for (const auto& [button, after, covers] : cases) {
        Begin(level);
        Use(button, 0, 1);
        EXPECT_EQ(Picture(), after) << button;
        EXPECT_EQ(CoverPicture(), covers) << button;
    }
}

TEST_F(BoosterTest, ABoosterCanWinTheLevel) {
    for (const std::string_view name : kBoosters) {
        // One red cube wins, and each booster aimed at this cell reaches at least one.
        Begin(Cubes().Set("maxMoves", 1).Set("redcube", 1));
        Use(name, 2, 1);
        EXPECT_EQ(EventCount("KITEWAVE_PUZZLE_CLEARED"), 1) << name;
    }
}

TEST_F(BoosterTest, APinataLeavesNoCubeBehindUnderAnyCover) {
    for (const auto& [layer, cover] : {std::pair{"jail", "J.."}, {"bubble", "W.."}, {"bag", "u.."}}) {
        SCOPED_TRACE(layer);
        Begin(TestLevel({"RGG"}).Cover(layer, {cover}).Drops("O"));
        Use("Pinata", 0, 0);
        EXPECT_EQ(Picture(), "OGG");
        // The picture shows what the cells hold; the instance count also finds a cube that has
        // left its cell but was never removed. Three cells, three cubes.
        EXPECT_EQ(InstanceCount("SolidColorItem"), 3);
    }
}

TEST_F(BoosterTest, WithoutItsVisualABoosterHitsNothingAndFreesTheBoard) {
    for (const char* file : {"Game/Hammer2DItem", "Game/RotorCubeAnvil", "Game/YoyoAnvil"}) Withhold(file, mLog);
    Begin(Cubes());
    // The pinata is left out, as none of the withheld files belongs to it. The other three fail to
    // load one visual each, hence three errors.
    for (const char* name : {"Hammer", "RayGun", "Yoyo"}) Use(name, 2, 1);
    EXPECT_EQ(Picture(), "RBGY/BRYG/GYRB/PPBR");
    EXPECT_EQ(LookOfBar(), "2 2 2 2");
    EXPECT_EQ(mLog.TakeErrors("failed load asset"), 3);
}

TEST_F(BoosterTest, ASecondUseStopsTheRunningSequence) {
    Begin(Cubes());
    PressButton("Hammer");
    TapCell(2, 1);
    StepSeconds(0.5);
    // The manager is called directly while the hammer is still in the air. The call ends the
    // running sequence but starts none of its own: after two more seconds neither cell has been
    // hit, and there is a single payment.
    BoardUiPuzzle::main->mBoosterManagerUi->BoosterUsedAtPoint(Cell(0, 0));
    EXPECT_EQ(VisualCount(), 0);
    EXPECT_EQ(Unrest(), "");
    StepSeconds(2);
    EXPECT_EQ(Picture(), "RBGY/BRYG/GYRB/PPBR");
    EXPECT_EQ(PaidUses().size(), 1u);
}

TEST_F(BoosterTest, APinataWithoutAWindBallEndsAtOnce) {
    Begin(Cubes());
    PressButton("Pinata");
    TapCell(2, 1);
    // The view is what makes items.
    LevelManager::SelfInstance()->mCurrentBoardUi = nullptr;
    Step(5);
    // The aimed cube is gone, but the other three red ones stand, and nothing is left that would
    // keep the board waiting.
    EXPECT_EQ(Picture(), "RBGY/BRYG/GY.B/PPBR");
    EXPECT_EQ(Unrest(), "");
}

TEST_F(BoosterTest, AStoppedSequenceFreesTheBoardAndHitsNoMore) {
    SceneObject& bar = *BoardUiPuzzle::main->BoosterControl;
    for (const std::string_view name : kBoosters) {
        for (const int frames : {0, 1, 6, 45}) {
            SCOPED_TRACE(fmt::format("{} after {} frames", name, frames));
            Begin(Cubes());
            PressButton(name);
            TapCell(2, 1);
            Step(frames);
            // Each hole is later filled by one orange cube. If the stopped sequence hits nothing
            // more, the orange cubes after settling equal the holes counted here.
            const auto stoppedAt = std::ranges::count(Picture(), '.');
            // Switching the bar off is what stops the sequence; it is switched on again at once so
            // that later rounds can press its buttons.
            bar.SetActive(false);
            bar.SetActive(true);
            EXPECT_EQ(VisualCount(), 0);
            Settle();
            // The pinata's wind ball is the board's own by then.
            if (name != "Pinata" && frames < 45) {
                EXPECT_EQ(std::ranges::count(Picture(), 'O'), stoppedAt);
            }

            // A board that was still locked by the sequence would not count this move.
            Play(0, 0);
            EXPECT_EQ(GetBoard().mMovesPerformed, 1);
        }
    }
}

TEST_F(BoosterTest, ASequenceEndsWithItsBoardOrItsScreen) {
    for (const std::string_view name : kBoosters) {
        for (const int frames : {0, 6, 35}) {
            SCOPED_TRACE(fmt::format("{} after {} frames", name, frames));
            Begin(Cubes());
            PressButton(name);
            TapCell(2, 1);
            Step(frames);
            Load(Cubes());
            EXPECT_EQ(VisualCount(), 0);
            // Long enough for a surviving sequence to strike the new board. The picture below then
            // lacks nothing but the purple pair: column 0 goes from R B G P to O R B G.
            StepSeconds(1.5);
            Play(0, 0);
            EXPECT_EQ(Picture(), "OOGY/RBYG/BRRB/GYBR");
        }
    }

    PressButton("Hammer");
    TapCell(2, 1);
    Step(6);
    mScreen->Destroy();
    StepSeconds(2);
    EXPECT_EQ(VisualCount(), 0);
    EXPECT_TRUE(GetBoard().mTapIsUserInteractionEnabled());
    // A pool that had taken the dying hammer back would hand it out again.
    EXPECT_NE(PrefabPoolExtensions::SpawnSceneObject(nullptr, "Game/Hammer2DItem"), nullptr);
    Step();
    EXPECT_EQ(VisualCount(), 1);
}

// With the scripts, their profile and their dialogs.
class BoosterScreensTest : public ScreensTest {
protected:
    // No booster is locked or free in the twentieth level.
    void OfferLevel(std::string_view goods) {
        // The two blue cubes at the bottom left are the only equal neighbours in this layout. The
        // goal of 99 red cubes keeps the level from being won by the few boosters that the tests
        // use.
        const TestLevel level({"RBGYPRBGY", "GYPRBGYPR", "PRBGYPRBG", "BGYPRBGYP", "YPRBGYPRB", "RBGYPRBGY",
                               "GYPRBGYPR", "PRBGYPRBG", "BBYPRBGYP"});
        WriteOverride("zumi-package/zumi_0020.json",
                      TestLevel(level).Drops("RBGYP").Set("maxMoves", 20).Set("redcube", 99).Text());
        // The goods are the inside of a JSON object, without its braces. Level and profile have to
        // be written before Launch, which starts the game with them.
        WriteProfile(fmt::format(R"({{"goods": {{{}}}}})", goods));
        Launch();
        Lua("Flow.Offer(20)");
        AwaitFrame("StartPopup");
    }

    static Board& GetBoard() { return *LevelManager::CurrentBoard(); }

    // Makes the saved goods the environment of the Lua chunk, so that bare names read their
    // fields. A good that the profile lacks comes out as "nil".
    static std::string SavedGoods(std::string_view names) {
        SetGlobal("saved", SavedProfile());
        return Lua(fmt::format("local goods = Json.Decode(saved).goods setfenv(1, goods) return {}", names));
    }

    // The times count from the call and have to ascend, because the steps are their differences:
    // 0.2 and 0.55 wait 0.2 and then 0.35 seconds.
    void Film(std::string_view name, std::initializer_list<double> times) {
        double now = 0;
        for (const double time : times) {
            StepSeconds(time - std::exchange(now, time));
            Screenshot(fmt::format("{}-{:.2f}", name, time));
        }
    }

    // Cell (4, 4) is the centre of the nine by nine board. Its block is looked up at the moment of
    // the click, so the board must be at rest and the cell filled.
    void UseInTheMiddle(std::string_view name) {
        ClickOn(fmt::format("PlayScreen/Bottom/Boosters/{}", name));
        Film(fmt::format("armed-{}", name), {0.4});
        Click(WindowPointOf(GetBoard().CurrentBlockSpaceGrid.GetBlockSpace(4, 4)->CurrentBlock()->Owner()));
    }

    void AwaitRest() {
        ASSERT_TRUE(StepUntil([] { return Eval<bool>("BlockPuzzle.CanBeSwitchGameLevel()"); }));
        StepSeconds(1.5);
    }
};

TEST_F(BoosterScreensTest, EachUseIsTakenFromTheProfileAndAnEmptyButtonOffersMore) {
    OfferLevel(R"("coins": 160, "hammer": 1, "raygun": 2, "pinata": 3, "yoyo": 12)");
    ClickTo("StartPopup/Body/Play", "PlayScreen");
    EXPECT_EQ(LookOfBar(), "1 2 3 12");

    UseInTheMiddle("Hammer");
    Film("hammer", {0.2, 0.55, 1.1, 1.32, 1.42, 1.8});
    AwaitRest();
    UseInTheMiddle("RayGun");
    Film("raygun", {0.1, 0.2, 0.4});
    AwaitRest();
    UseInTheMiddle("Yoyo");
    Film("yoyo", {0.1, 0.25, 0.5});
    AwaitRest();
    UseInTheMiddle("Pinata");
    Film("pinata", {0.25, 0.55, 1});
    AwaitRest();
    // One of each is gone, and the hammer's button, now at zero, turns into the offer that opens
    // the shop below.
    EXPECT_EQ(LookOfBar(), "plus 1 2 11");
    EXPECT_EQ(SavedGoods("hammer, raygun, pinata, yoyo"), "0, 1, 2, 11");
    EXPECT_EQ(GetBoard().GetMovesLeft(), 20);

    ClickTo("PlayScreen/Bottom/Boosters/Hammer", "BuyPopup");
    Screenshot("buy");
    ClickOn("BuyPopup/Body/Buy");
    EXPECT_EQ(LookOfBar(), "3 1 2 11");
    // The pack costs 150 of the 160 coins and holds three hammers.
    EXPECT_EQ(SavedGoods("coins, hammer"), "10, 3");
}

TEST_F(BoosterScreensTest, PickedItemsAreOnTheBoardBeforeTheFirstMoveAndArePaidOnce) {
    OfferLevel(R"("coins": 250, "bomb": 2, "rocket": 1, "windball": 0)");
    const std::string picker = "StartPopup/Body/Carry/Picker/";
    const auto marks = [&] {
        std::string shown;
        for (const char* entry : {"ROCKET", "BOMB", "WINDBALL"}) {
            for (const char* mark : {"ADD", "Check", "AMOUNT"}) {
                if (WidgetAt(picker + entry).Find(mark)->IsActive()) shown += fmt::format("{} ", mark);
            }
        }
        return shown;
    };
    EXPECT_EQ(TextOf(picker + "BOMB/AMOUNT"), "2");
    // The second click on the rocket takes its pick back, so it shows its amount again, while the
    // bomb stays checked.
    for (const char* entry : {"BOMB", "ROCKET", "ROCKET"}) ClickOn(picker + entry);
    EXPECT_EQ(marks(), "AMOUNT Check ADD ");
    Film("picker", {0.4});

    ClickTo(picker + "WINDBALL", "BuyPopup");
    ClickOn("BuyPopup/Body/Buy");
    StepSeconds(0.5);
    // Buying also picks the item: the wind ball goes straight from ADD to Check.
    EXPECT_EQ(marks(), "AMOUNT Check Check ");

    ClickTo("StartPopup/Body/Play", "PlayScreen");
    AwaitRest();
    Screenshot("carried");
    std::string powerUps;
    for (const BlockSpace* cell : GetBoard().CurrentBlockSpaceGrid.WalkOnExistings()) {
        if (cell->CurrentSpecialItem()) powerUps += TestLevel::LetterOf(cell->CurrentBlock()->AsBlockType());
    }
    // The bomb and the wind ball may be placed in either order, so both orders match: one star and
    // one letter for a colour.
    EXPECT_THAT(powerUps, testing::MatchesRegex(R"(\*[rbgyp]|[rbgyp]\*)"));
    EXPECT_EQ(GetBoard().GetMovesLeft(), 20);
    // The rocket was not picked and is still there. The wind balls cost 200 coins, and of the
    // three bought one has been used.
    EXPECT_EQ(SavedGoods("coins, rocket, bomb, windball"), "50, 1, 1, 2");

    ClickTo("PlayScreen/Bottom/Boosters/Pinata", "BuyPopup");
    ClickOn("BuyPopup/Body/Buy");
    EXPECT_EQ(SavedGoods("coins, pinata"), "50, nil") << "too few coins";
}

}  // namespace
}  // namespace kw

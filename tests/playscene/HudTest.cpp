/*
 * Runs short levels on a play screen and checks what its heads-up display shows: goal counts and
 * marks, icons in flight, the score bar with its stars and the mascot's mood. A test loads a
 * TestLevel, causes board events by taps or by calling the board's triggers, and lets frames pass
 * before it reads widgets, sounds and recorded events. Rows of goal slots are turned into one
 * string, so a whole panel or banner is compared at once, order included. The accessors go through
 * BoardUiPuzzle::main and need a play screen that exists.
 */
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "board/managers/CollectManager.h"
#include "board/managers/LevelManager.h"
#include "engine/core/Enum.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/controls/ProgressBar.h"
#include "engine/ui/text/Label.h"
#include "foundation/BrulUITools.h"
#include "playscene/BoardUiPuzzle.h"
#include "playscene/hud/BoardProgressCtrl.h"
#include "playscene/hud/CollectItemUi.h"
#include "playscene/hud/GoalBoardBanner.h"
#include "playscene/hud/GoalBoardPanel.h"
#include "playscene/hud/GoalUi.h"
#include "playscene/hud/ZumiAnimatorController.h"
#include "resources/PkgBundleMgr.h"
#include "resources/tables/MBRows.h"
#include "support/PlayTest.h"

namespace kw {
namespace {

using enum CollectGoal;
using Mood = ZumiAnimatorController::State;

constexpr int kArrivalSound = 525;
constexpr int kGoalDoneSound = 526;
constexpr int kCheerSound = 536;
constexpr int kWorrySound = 541;

class HudTest : public PlayTest {
protected:
    static GoalBoardPanel& Goals() { return *BoardUiPuzzle::main->mGoalsBoard; }
    static BoardProgressCtrl& ScoreBar() { return *BoardUiPuzzle::main->mStarsProgress; }
    static Mood MascotMood() { return BoardUiPuzzle::main->mCurrentZumiController->GetState(); }

    // What a slot of the panel or of the banner shows: its count, "done" or "failed", and "-" while it is hidden.
    static std::string Reading(const SceneObject& slot, const char* label, const char* mark) {
        // Answered first, so that the label and mark of a slot out of use have no say in the
        // result.
        if (!slot.IsActiveSelf()) return "-";
        const auto& renderer = *BrulUIPrefs::FindCall<SpriteRenderer>(&slot, mark);
        const std::string count = BrulUIPrefs::FindCall<Label>(&slot, label)->Text();
        // The mark counts as shown when its renderer is enabled, whatever its object's state. The
        // label's text stays in front of it: a goal with 7 left and a failed mark reads "7failed",
        // and one whose text is empty reads just "done".
        if (!renderer.IsEnabled()) return count;
        return count + (renderer.GetSprite()->Name() == "Mark-Done" ? "done" : "failed");
    }

    // Slots come in the order of the row's children, so "done 7 - -" also pins down which goal
    // stands first. The two paths are relative to a slot, because the panel and the banner name
    // their parts differently.
    static std::string Row(const SceneObject& row, const char* label, const char* mark) {
        std::vector<std::string> slots;
        for (const SceneObject* slot : row.Children()) slots.push_back(Reading(*slot, label, mark));
        return fmt::format("{}", fmt::join(slots, " "));
    }

    static std::string PanelRow() { return Row(*Goals().PositionFixer, "GoalNumber/TEXT", "Mark"); }

    // Works on a copy, so the recorded events stay whole for other checks.
    std::vector<NamedEvent> StarEvents() const {
        std::vector<NamedEvent> stars = mEvents;
        std::erase_if(stars, [](const NamedEvent& event) { return event.name != "KITEWAVE_GAINSTAR"; });
        return stars;
    }

    static TestLevel WithStars(int one, int two, int three) {
        return TestLevel({"RR"}).Set("star1", one).Set("star2", two).Set("star3", three);
    }
};

TEST_F(HudTest, FourGoalsAreShownCoversFirstAndCubesLast) {
    const TestLevel many = TestLevel({"RR"}).Set("greencube", 1).Set("redcube", 2).Set("bomb", 3).Set("jail", 4);
    Load(TestLevel(many).Set("bubble", 5));
    // Five goals compete for four slots. Bubble 5, jail 4, bomb 3 and greencube 1 are shown;
    // redcube 2 is the one left out, so it has no widget to find below. Indices start at 0, which
    // puts the green cube at 3.
    EXPECT_EQ(PanelRow(), "5 4 3 1");
    EXPECT_EQ(Goals().FindGoalIndex(GreenCube), 3);
    EXPECT_EQ(Goals().GetGoalUi(RedCube), nullptr);

    SceneObject& banner = PkgBundleMgr::Load<Template>("addons/play/GoalBanner")->Instantiate(mScreen.Get());
    const auto bannerRow = [&] { return Row(*banner.Find("Row"), "TEXT", "Check"); };
    EXPECT_EQ(bannerRow(), "- - - -");
    // The level is written but not loaded, so the banner has to take these goals from the level it
    // is given by number, not from the one on the board. The bomb goal that the panel listed has
    // no slot here.
    WriteLevel(many, kLevelNo + 1);
    banner.GetComponent<GoalBoardBanner>()->Prepare(kLevelNo + 1, false);
    EXPECT_EQ(bannerRow(), "4 1 2 -");

    Load(TestLevel({"RR"}).Set("redcube", 2).Set("bluecube", 7));
    // Only two of the four slots are in use, and the row is shifted to make up for the hidden
    // ones.
    EXPECT_EQ(Goals().PositionFixer->LocalPosition().x, 64);
    // Takes both red cubes, which brings that goal from 2 to 0 and leaves the blue one at 7.
    Play(0, 0);
    StepSeconds(0.3);
    EXPECT_EQ(PanelRow(), "done 7 - -");
    // With true the banner tells how the running game stands: the 7 is what the loaded level still
    // lacks, although the level number passed is 0.
    banner.GetComponent<GoalBoardBanner>()->Prepare(0, true);
    EXPECT_EQ(bannerRow(), "done 7failed - -") << "an open goal tells what is left of it";
}

TEST_F(HudTest, ALevelEndPanelMarksEachGoalInPlaceOfItsCount) {
    Load(TestLevel({"RR"}).Set("redcube", 2).Set("bluecube", 7));
    Play(0, 0);
    std::vector<std::string> widgets;
    for (int slot = 1; slot <= 4; ++slot) {
        // Doubled braces are literal ones to fmt, and only the slot number is filled in. GoalUi
        // finds its icon, mark and label by paths below its own slot, so the children must carry
        // just these names.
        widgets.push_back(fmt::format(
            R"("Goal{}": {{"components": {{"GoalUi": {{"GoalImage": "Icon", "CompletedImage": "Mark",
                "mGoalDisplayer": "GoalNumber/TEXT"}}}}, "children": {{"Icon": {{"components": {{"SpriteRenderer": {{}}}}}},
                "GoalNumber": {{"children": {{"TEXT": {{"components": {{"Label": {{}}}}}}}}}},
                "Mark": {{"components": {{"SpriteRenderer": {{}}}}}}}}}})",
            slot));
    }
    // Resolves the asset names inside the template text, here the two mark sprites of the panel.
    const auto findAsset = [](std::string_view name) { return PkgBundleMgr::Load<Asset>(name); };
    const std::string dialog = fmt::format(
        R"({{"components": {{"GoalBoardPanel": {{"PositionFixer": "Row", "mIsLevelEndPopupFlag": true,
            "mGoals": ["Row/Goal1", "Row/Goal2", "Row/Goal3", "Row/Goal4"],
            "GoalCompleted": "addons/atlas/Ui#Mark-Done", "GoalFailed": "addons/atlas/Ui#Mark-Failed"}}}},
            "children": {{"Row": {{"children": {{{}}}}}}}}})",
        fmt::join(widgets, ", "));
    GoalBoardPanel& panel = *MakeTemplate(dialog, findAsset)->Instantiate(mScreen.Get()).GetComponent<GoalBoardPanel>();
    // The panel is filled from the level still loaded, in which red is done and blue has 7 left.
    // That gives one mark of each kind.
    panel.ResetGoalsPanel(*LevelManager::SelfInstance()->mCurrentLevel);

    std::vector<std::string> slots;
    for (const SceneObject* slot : panel.PositionFixer->Children()) {
        std::string shown = slot->IsActiveSelf() ? "" : "-";
        // Reading would give the label's text even if the label were hidden. Here the label's own
        // state matters: a count left beside its mark would read "countdone" and fail.
        if (slot->IsActiveSelf() && slot->Find("GoalNumber/TEXT")->IsActiveSelf()) shown += "count";
        if (const auto& mark = *BrulUIPrefs::FindCall<SpriteRenderer>(slot, "Mark"); mark.IsEnabled()) {
            shown += mark.GetSprite()->Name() == "Mark-Done" ? "done" : "failed";
        }
        slots.push_back(shown);
    }
    EXPECT_EQ(fmt::format("{}", fmt::join(slots, " ")), "done failed - -");
}

// Every goal kind has an icon, a new one too, but for the power-ups and those that no level can show.
TEST_F(HudTest, EveryGoalIconIsDrawnAndPowerUpsHaveNone) {
    const std::set<CollectGoal> withoutIcon = {Rotor, Bomb, Windball, Piggy, ColoredPotion, ColoredCactus, DragonGoal};
    for (int value = 0; value <= static_cast<int>(None); ++value) {
        const auto goal = static_cast<CollectGoal>(value);
        // EnumName gives back the bare number for a value without an enumerator. Such gaps, and
        // None itself, are expected to have no icon, just like the kinds listed above.
        const bool isGoalKind = goal != None && EnumName(goal) != std::to_string(value);
        EXPECT_EQ(GoalHelper::GetGoalSprite(goal) != nullptr, isGoalKind && !withoutIcon.contains(goal))
            << EnumName(goal);
    }
}

TEST_F(HudTest, BalloonsOfEveryColourCountForTheAnyColourWidget) {
    Load(TestLevel({"RR"}).Set("jail", 1));
    // The level is only there to provide a widget, which is then turned into one for balloons of
    // any colour.
    GoalUi* widget = Goals().GetGoalUi(JailCage);
    widget->mCollectGoal = ColoredBalloon;
    EXPECT_EQ(Goals().GetGoalUi(YellowBalloon), widget);
    EXPECT_EQ(Goals().GetGoalUi(OrangeBalloon), widget);
    // The match goes one way: a balloon with a colour finds the any-colour widget, but asking for
    // the any-colour kind itself finds nothing.
    EXPECT_EQ(Goals().GetGoalUi(ColoredBalloon), nullptr);
}

TEST_F(HudTest, CubesFlyToTheirWidgetAndCountOnArrival) {
    Load(TestLevel({"RBG", "RRR"}).Set("redcube", 3).Set("bluecube", 9));
    const GoalUi& widget = *Goals().GetGoalUi(RedCube);
    TapCell(0, 0);
    Step(10);
    // Four red cubes are connected, yet only three icons fly, as many as the goal still needs. The
    // count stays at 3 until one of them lands.
    EXPECT_EQ(InstanceCount("GenericCollectItem"), 3);
    EXPECT_EQ(widget.mCountLeft, 3);

    const Ref<CollectItemUi> icon = mScreen->GetComponentInChildren<CollectItemUi>();
    Vec3 lastPlace;
    // An icon that has arrived becomes inactive, so lastPlace ends up as its position in the last
    // frame in which it was still flying.
    while (icon->Owner().IsActive()) {
        lastPlace = icon->Owner().Position();
        Step();
    }
    EXPECT_LT(glm::distance(lastPlace, widget.Owner().Position()), 0.001);
    EXPECT_LT(widget.mCountLeft, 3);

    Settle();
    EXPECT_EQ(widget.mCountLeft, 0);
    EXPECT_EQ(InstanceCount("GenericCollectItem"), 0);
    // Icons that chance brings in together share one sound.
    EXPECT_GE(SoundCount(kArrivalSound), 1);
    EXPECT_EQ(SoundCount(kGoalDoneSound), 1);
    EXPECT_EQ(InstanceCount("GoalExplodeParticle"), 1);
    // The blue goal is still open, so finishing the red one must not start the end of the level.
    EXPECT_EQ(EventCount("KITEWAVE_PUZZLE_CLEARSTART"), 0);
}

TEST_F(HudTest, IconsRiseWithoutTheirCurve) {
    // Leaves flights without a curve to follow. They must still reach the widget, and both
    // landings must count: 5 - 2 = 3.
    MBDataCurveList::view.Reset(0);
    Load(TestLevel({"RR"}).Set("redcube", 5));
    TapCell(0, 0);
    const Ref<CollectItemUi> icon = mScreen->GetComponentInChildren<CollectItemUi>();
    const Vec3 widget = Goals().GetGoalUi(RedCube)->Owner().Position();
    EXPECT_TRUE(StepUntil([&] { return glm::distance(icon->Owner().Position(), widget) < 0.001; }));
    Settle();
    EXPECT_EQ(Goals().GetGoalUi(RedCube)->mCountLeft, 3);
}

TEST_F(HudTest, ABatchLiftsOffFromTheSideOfItsWidget) {
    // The colours alternate and none is red, so the board itself sends no icons. The goal of 50 is
    // far above the eight asked for, which keeps it open for both batches.
    Load(TestLevel({"BGBGBGBGB", "GBGBGBGBG", "BGBGBGBGB"}).Set("redcube", 50));
    // The first number grows by one per column away from the side that lifts off first, the second
    // per icon within a column. At the left edge column 2 leads, so column 0 waits 2; at the right
    // edge column 6 leads and column 8 waits 2.
    for (const auto& [left, expected] : {std::pair{0, "2,0 2,1 1,0 0,0 "}, {6, "0,0 0,1 1,0 2,0 "}}) {
        std::vector<CollectItemUi*> icons;
        for (BlockSpace* cell : {&Cell(left, 1), &Cell(left, 2), &Cell(left + 1, 0), &Cell(left + 2, 1)}) {
            icons.push_back(CollectManager::GetCollectItem(RedCube, *cell));
        }
        // Delays are read after a frame, when the whole batch has been asked for and its columns
        // can be compared.
        Step();
        std::string delays;
        for (CollectItemUi* icon : icons) {
            delays += fmt::format("{},{} ", icon->mXDelay, icon->mYDelay);
            // Started with nullptr, an icon ends at once. Rest and a count of zero are expected
            // with no frame in between, so the second batch starts from nothing.
            icon->PlayStartAnimation(nullptr);
        }
        EXPECT_EQ(delays, expected);
        EXPECT_EQ(Unrest(), "");
        EXPECT_EQ(InstanceCount("GenericCollectItem"), 0);
    }
}

TEST_F(HudTest, AFlightFromAnEarlierLevelCountsForNothing) {
    const TestLevel level = TestLevel({"RRR"}).Set("redcube", 9);
    // Catches the icons at three stages: just made, and 5 and 25 frames on. The assertion below
    // makes sure that they are still there when the level is loaded again.
    for (const int frames : {0, 5, 25}) {
        Load(level);
        TapCell(0, 0);
        Step(frames);
        ASSERT_EQ(InstanceCount("GenericCollectItem"), 3);
        Load(level);
        EXPECT_EQ(InstanceCount("GenericCollectItem"), 0);
        // Long enough for a leftover flight to land; the goal must still read 9.
        StepSeconds(2);
        EXPECT_EQ(PanelRow(), "9 - - -") << frames;
        EXPECT_EQ(Unrest(), "");
    }
}

TEST_F(HudTest, AGoalThatGrowsAgainLosesItsMark) {
    Load(TestLevel({"RR"}).Set("redcube", 2).Set("bluecube", 7));
    Play(0, 0);
    // Raises a goal that was already at 0 back to 1, so the count has to take the place of the
    // mark.
    GetBoard().TriggerIncreaseCollectGoalEvents(RedCube);
    StepSeconds(0.5);
    EXPECT_EQ(PanelRow(), "1 7 - -");
}

TEST_F(HudTest, CountsAtTheEndsOfTheRangeStayThere) {
    constexpr int kMost = std::numeric_limits<int>::max(), kLeast = std::numeric_limits<int>::min();
    // A goal with a count below zero still gets a widget. Adding to the largest int or taking from
    // the smallest would overflow, so both must stay put, while ordinary steps away from the end
    // still work.
    Load(TestLevel({"RR"}).Set("redcube", kMost).Set("bluecube", kLeast));
    GetBoard().TriggerIncreaseCollectGoalEvents(RedCube);
    StepSeconds(0.5);
    EXPECT_EQ(Goals().GetGoalUi(RedCube)->mCountLeft, kMost);

    Play(0, 0);
    EXPECT_EQ(Goals().GetGoalUi(RedCube)->mCountLeft, kMost - 2);
    GoalUi& blue = *Goals().GetGoalUi(BlueCube);
    blue.ItemCollected(1);
    EXPECT_EQ(blue.mCountLeft, kLeast);
}

TEST_F(HudTest, TheScoreBarCountsUpInShrinkingSteps) {
    Load(WithStars(1000, 2000, 3000));
    const SceneObject& bar = ScoreBar().Owner();
    // The bar's full value is 1.1 times the third star's score, here 3300. Its empty end is at x =
    // -319.56 and it is about 497.1 wide, so the first star sits at -319.56 + 497.1 * 1000 / 3300
    // = -168.9.
    EXPECT_NEAR(bar.Find("Star1")->LocalPosition().x, -168.9, 0.05);
    EXPECT_NEAR(bar.Find("Star3")->LocalPosition().x, 132.4, 0.05);

    GetBoard().TriggerRaiseScore(1000);
    std::vector<int> steps;
    // The bound of 50 steps ends the loop if the bar stops short of its score. No star may light
    // before the shown score has reached 1000, whatever the board's own score says.
    while (ScoreBar().ShownScore() < 1000 && steps.size() < 50) {
        EXPECT_TRUE(StarEvents().empty());
        const int before = ScoreBar().ShownScore();
        Step();
        steps.push_back(ScoreBar().ShownScore() - before);
    }
    // A step is a seventh of what is left, rounded down, but at least 20 and no more than the
    // rest: 1000 / 7 gives 142, then 858 / 7 gives 122. At 138 left a seventh would be 19, so
    // steps of 20 follow, and 18 at the end.
    EXPECT_EQ(steps, (std::vector{142, 122, 105, 90, 77, 66, 56, 48, 42, 36, 30, 26, 22, 20, 20, 20, 20, 20, 20, 18}));
    EXPECT_NEAR(bar.GetComponentInChildren<ProgressBar>()->Value(), 1000. / 3300, 1e-4);
    EXPECT_EQ(bar.Find("Star1")->GetComponent<SpriteWidget>()->SpriteName(), "BIGSTAR-01");
    EXPECT_EQ(bar.Find("Star2")->GetComponent<SpriteWidget>()->SpriteName(), "BIGSTAR-02");
}

TEST_F(HudTest, EachStarLightsOnceEvenWhenOneStepPassesAllThree) {
    // The second round shows that a new load lets the stars light again.
    for (int round = 0; round < 2; ++round) {
        Load(WithStars(5, 10, 15));
        // The smallest step of the bar is 20, so one frame takes the score from 0 past 5, 10 and
        // 15.
        GetBoard().TriggerRaiseScore(20);
        Step(5);
        // Far above the last star's score, yet no star may light a second time.
        GetBoard().TriggerRaiseScore(5000);
        StepSeconds(1);
        const std::vector<NamedEvent> stars = StarEvents();
        ASSERT_EQ(stars.size(), 3u);
        for (int star = 0; star < 3; ++star) {
            EXPECT_EQ(stars[star].args, ScriptArgs{star + 1});
            EXPECT_EQ(SoundCount(655 + star), 1);
        }
        EXPECT_EQ(stars[1].frame, stars[0].frame);
        // One frame lights two stars at most here, and the third follows in the next.
        EXPECT_EQ(stars[2].frame, stars[0].frame + 1);
    }
}

TEST_F(HudTest, ALevelLoadedByAStarsHandlerStartsWithoutStars) {
    Load(WithStars(5, 10, 15));
    // The load happens inside the call that announces the first star. The second star was due in
    // the same frame, but must not light on the new level's bar.
    OnEvent("KITEWAVE_GAINSTAR", [] { BoardUiPuzzle::main->LoadLevel(kLevelNo); });
    GetBoard().TriggerRaiseScore(20);
    StepSeconds(0.5);
    EXPECT_EQ(StarEvents().size(), 1u);
    EXPECT_EQ(ScoreBar().ShownScore(), 0);
    EXPECT_EQ(ScoreBar().Owner().Find("Star1")->GetComponent<SpriteWidget>()->SpriteName(), "BIGSTAR-02");
}

// Star scores of a level are whole numbers, but none need be above 0.
TEST_F(HudTest, StarScoresBelowZeroLeaveTheBarEmpty) {
    Load(WithStars(-1, -2, -3));
    Play(0, 0);
    // The same x as the bar's empty end. The play passes these scores, but with nothing to divide
    // by the bar stays at 0.
    EXPECT_NEAR(ScoreBar().Owner().Find("Star3")->LocalPosition().x, -319.56, 0.05);
    EXPECT_EQ(ScoreBar().Owner().GetComponentInChildren<ProgressBar>()->Value(), 0);
}

TEST_F(HudTest, ALevelWithoutAMoveLimitHasAnEmptyBarAndACalmMascot) {
    Load(TestLevel({"RR"}).Set("maxMoves", 0));
    Play(0, 0);
    EXPECT_NEAR(ScoreBar().Owner().Find("Star3")->LocalPosition().x, -319.56, 0.05);
    EXPECT_EQ(ScoreBar().Owner().GetComponentInChildren<ProgressBar>()->Value(), 0);
    // Zero moves in the level means no limit, so it must not be taken for having three or fewer
    // left.
    EXPECT_EQ(MascotMood(), Mood::Idle);
}

TEST_F(HudTest, TheMascotWorriesOverTheLastThreeMoves) {
    const TestLevel level = TestLevel({"RR"}).Set("maxMoves", 4);
    Load(level);
    GetBoard().TriggerMoveIncrease();
    EXPECT_EQ(BoardUiPuzzle::main->mMovesGoalText->Text(), "3");
    // The worry comes with a delay of between 0.35 and 0.5 seconds after the move, while the
    // counter changes at once.
    StepSeconds(0.35);
    EXPECT_EQ(MascotMood(), Mood::Idle);
    StepSeconds(0.15);
    EXPECT_EQ(MascotMood(), Mood::Sad);
    // A further move, down to 2, keeps the mascot sad without a second sound.
    GetBoard().TriggerMoveIncrease();
    StepSeconds(6);
    EXPECT_EQ(MascotMood(), Mood::Sad);
    EXPECT_EQ(SoundCount(kWorrySound), 1);

    // 2 + 5 = 7 moves lift the worry at once, with no frame in between.
    GetBoard().TriggerMoveBought(5);
    EXPECT_EQ(BoardUiPuzzle::main->mMovesGoalText->Text(), "7");
    EXPECT_EQ(MascotMood(), Mood::Idle);

    // Neither the moves of the level before nor a worry that was on its way reach the next one.
    Load(level);
    GetBoard().TriggerMoveIncrease();
    Load(level);
    StepSeconds(1);
    EXPECT_EQ(MascotMood(), Mood::Idle);
    EXPECT_EQ(SoundCount(kWorrySound), 0);
}

TEST_F(HudTest, TheMascotCheersForAGoalAtMostEveryFourSeconds) {
    Load(TestLevel({"RR"}).Set("redcube", 1).Set("bluecube", 1).Set("greencube", 1).Set("yellowcube", 1));
    // Puts four seconds between the load and the first goal, so the first cheer cannot be held
    // back by the limit.
    StepSeconds(4);
    GetBoard().CollectInstantlyIfNeeded(RedCube);
    StepSeconds(0.5);
    EXPECT_EQ(MascotMood(), Mood::Happy);
    EXPECT_TRUE(StepUntil([] { return MascotMood() == Mood::Idle; }, 2));

    // Comes at most 2.5 seconds after the first cheer, so it brings no sound. By the time the
    // green goal is done more than four seconds have gone by.
    GetBoard().CollectInstantlyIfNeeded(BlueCube);
    StepSeconds(3);
    EXPECT_EQ(SoundCount(kCheerSound), 1);
    GetBoard().CollectInstantlyIfNeeded(GreenCube);
    EXPECT_EQ(SoundCount(kCheerSound), 2);

    // Completes the last goal. An ordinary cheer was back to idle within 2.5 seconds, so being
    // happy after four shows that this mood lasts.
    GetBoard().CollectInstantlyIfNeeded(YellowCube);
    StepSeconds(4);
    EXPECT_EQ(MascotMood(), Mood::Happy);
}

}  // namespace
}  // namespace kw

/*
 * Plays small boards to the winning tap and on through the leftover moves, and checks the order,
 * timing, points and events of what follows. A test loads a level, taps, then steps time on,
 * either to a moment it waits for or by a fixed span, and reads the live board and the recorded
 * events, sounds and instances. Several tests cut the win short or starve it, with a new level, a
 * destroyed screen or withheld files. The last two drive the star animations directly, without a
 * win.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/text/Label.h"
#include "playscene/BoardUiPuzzle.h"
#include "playscene/hud/ZumiAnimatorController.h"
#include "playscene/win/WonDialogAnimation.h"
#include "playscene/win/WonStarGainAnimation.h"
#include "resources/PkgBundleMgr.h"
#include "scriptui/widgets/LazyTexture.h"
#include "support/PlayTest.h"
#include "support/Withhold.h"

namespace kw {
namespace {

constexpr std::string_view kStarted = "KITEWAVE_PUZZLE_CLEARSTART";
constexpr std::string_view kCleared = "KITEWAVE_PUZZLE_CLEARED";
constexpr const char* kRay = "RemainingMoveRayParticle";
constexpr int kLogoSound = 671;

class WinTest : public PlayTest {
protected:
    // A tap on the bottom left cell wins it, and leaves the other cubes where they are.
    static TestLevel OneTap(int moves) {
        // The winning tap spends one of the moves, so OneTap(4) leaves three for rockets and
        // OneTap(1) none. The board starts with eight blocks, three above and five below; the tap
        // removes the two R and leaves six.
        return TestLevel({"#.BGB", "RRGBG"}).Set("redcube", 2).Set("maxMoves", moves);
    }

    // Hangs the named template below the current screen. The template must carry Animation on its
    // root object, since the result is dereferenced.
    template <class Animation>
    Animation& AddDialogPart(std::string_view name) const {
        return *PkgBundleMgr::Load<Template>(name)->Instantiate(mScreen.Get()).GetComponent<Animation>();
    }

    // Reads totals, so the recorded events must cover one win alone. Call it once the win has run
    // out: kCleared comes only after the leftover moves are used up and their rockets have fired.
    void ExpectOneWin() const {
        EXPECT_EQ(EventCount(kStarted), 1);
        EXPECT_EQ(EventCount(kCleared), 1);
        EXPECT_EQ(EventCount("KITEWAVE_PUZZLE_FAIL"), 0);
        EXPECT_EQ(GetBoard().GetMovesLeft(), 0);
        EXPECT_FALSE(GetBoard().mTapIsUserInteractionEnabled());
        EXPECT_TRUE(BoardUiPuzzle::main->RibbonControl->IsActive());
    }
};

TEST_F(WinTest, MeetingTheGoalsOnTheLastMoveWinsWithoutALogo) {
    for (const bool hasMascot : {true, false}) {
        // The mascot goes before the Load, so the second round plays the whole win without it.
        if (!hasMascot) BoardUiPuzzle::main->mCurrentZumiController->Owner().DestroyNow();
        Load(OneTap(1));
        Play(0, 0);
        StepSeconds(1);
        ExpectOneWin();
        EXPECT_EQ(SoundCount(kLogoSound), 0);
        // The flag stays down although the level is won, so it cannot serve as the sign of a win;
        // it goes up when leftover moves are celebrated.
        EXPECT_FALSE(GetBoard().mIsGameWon);
    }
}

TEST_F(WinTest, MovesLeftBecomeRocketsWhichAllFire) {
    Load(OneTap(4));
    TapCell(0, 0);
    ASSERT_TRUE(StepUntil([&] { return SoundCount(kLogoSound) == 1; }));
    EXPECT_TRUE(GetBoard().mIsGameWon);
    const int scoreBefore = GetBoard().mScore;

    // Index 0 holds the time of the logo, 1 to 3 the times at which the counter shows 2, 1 and 0.
    // The first throw is due 2.25 s after the logo, and the two gaps after it add up to 0.4 s.
    std::vector<double> throwTimes{Time::Now()};
    for (const char* left : {"2", "1", "0"}) {
        ASSERT_TRUE(StepUntil([&] { return BoardUiPuzzle::main->mMovesGoalText->Text() == left; }));
        throwTimes.push_back(Time::Now());
    }
    EXPECT_NEAR(throwTimes[1] - throwTimes[0], 2.25, 0.06);
    EXPECT_NEAR(throwTimes[3] - throwTimes[1], 0.4, 0.03);
    // All three rays are still there when the last is thrown, and no points have been paid for
    // them yet.
    EXPECT_EQ(InstanceCount(kRay), 3);
    EXPECT_EQ(GetBoard().mScore, scoreBefore);

    ASSERT_TRUE(StepUntil([&] { return InstanceCount(kRay) == 0; }));
    StepSeconds(0.7);
    // Three of the six remaining blocks are rockets by now, at 2000 points each. The wait has to
    // end before they fire, or the count would already have dropped.
    EXPECT_EQ(GetBoard().mCurrentLevel.GetSpecialItemCountInGrid(), 3);
    EXPECT_EQ(InstanceCount("SolidColorItem"), 3);
    EXPECT_EQ(GetBoard().mScore, scoreBefore + 3 * 2000);
    EXPECT_EQ(EventCount(kCleared), 0);

    Settle();
    StepSeconds(1);
    EXPECT_EQ(GetBoard().mCurrentLevel.GetSpecialItemCountInGrid(), 0);
    ExpectOneWin();
}

TEST_F(WinTest, MovesBeyondTheBlocksAreCountedAsPoints) {
    // The tap takes both blocks and one move, so five moves face an empty board and still pay 5 *
    // 2000 = 10000 points.
    Load(TestLevel({"RR"}).Set("redcube", 2).Set("maxMoves", 6));
    TapCell(0, 0);
    ASSERT_TRUE(StepUntil([] { return GetBoard().mIsGameWon; }));
    const int scoreBefore = GetBoard().mScore;
    Settle();
    EXPECT_EQ(GetBoard().mScore, scoreBefore + 5 * 2000);
    ExpectOneWin();
}

TEST_F(WinTest, JailsAndLeftoverPowerUpsDoNotHoldUpTheWin) {
    // Without moves left, with a ray for some of the jailed cubes, and with one for each.
    for (const int moves : {1, 9, 60}) {
        Load(TestLevel({"BGBGBGBGB", "GBGBGBGBG", "BG*GBGrGB", "GBGBGBGBG", "BGBG-GBGB", "RRGBGBGB|"})
                 .Cover("jail", {"JJJJJJJJJ", "jjjjjjjjj", "JJJJJJJJJ", "jjjjjjjjj", "JJJJJJJJJ", "..jJjJjJ."})
                 .Set("redcube", 2)
                 .Set("maxMoves", moves));
        Play(0, 0);
        SCOPED_TRACE(moves);
        // The logo sounds even in the round with one move, where nothing is left to throw: the
        // power-ups still on the board are enough, unlike in the first test, whose board has none.
        EXPECT_EQ(SoundCount(kLogoSound), 1);
        EXPECT_EQ(GetBoard().mCurrentLevel.GetSpecialItemCountInGrid(), 0);
        EXPECT_EQ(InstanceCount(kRay), 0);
        ExpectOneWin();
    }
}

TEST_F(WinTest, EveryEarnedStarIsAnnouncedBeforeTheLevelIsCleared) {
    Load(OneTap(1).Set("star1", 10).Set("star2", 20).Set("star3", 100'000));
    // Tops the score up to exactly 100000 once the win has started, so the third star is reached
    // in the middle of it and must still be announced.
    OnEvent(std::string(kStarted), [] { GetBoard().TriggerRaiseScore(100'000 - GetBoard().mScore); });
    TapCell(0, 0);
    ASSERT_TRUE(StepUntil([&] { return EventCount(kCleared) > 0; }));
    EXPECT_EQ(EventCount("KITEWAVE_GAINSTAR"), 3);
    EXPECT_EQ(mEvents.back().name, kCleared);
}

TEST_F(WinTest, ItDoesWithoutItsLogoAndItsEffects) {
    for (const char* file :
         {"Game/WonLogoAnimation", "Game/RemainingMoveRayParticle", "Game/RemainingMoveReplaceParticle"}) {
        Withhold(file, mLog);
    }
    Load(OneTap(4));
    TapCell(0, 0);
    ASSERT_TRUE(StepUntil([] { return GetBoard().mIsGameWon; }));
    // Without the logo there is no wait of 2.25 s: the first throw must follow within 0.1 s and
    // take the three moves left down to two.
    EXPECT_TRUE(StepUntil([] { return GetBoard().GetMovesLeft() == 2; }, 0.1));
    EXPECT_TRUE(StepUntil([] { return GetBoard().mCurrentLevel.GetSpecialItemCountInGrid() == 3; }));
    Settle();
    ExpectOneWin();
    // One error for each withheld file, although three moves are turned into rockets: a failed
    // load is reported once.
    EXPECT_EQ(mLog.TakeErrors("failed load asset"), 3);
}

TEST_F(WinTest, WithoutRocketsTheBlocksStay) {
    Withhold("Game/RotorRocketItem", mLog);
    Load(OneTap(4));
    Play(0, 0);
    ExpectOneWin();
    // The three leftover moves are used up, but no block is swapped, so the six that the tap left
    // remain.
    EXPECT_EQ(Picture(), "#.BGB/..GBG");
    EXPECT_EQ(InstanceCount("SolidColorItem"), 6);
    EXPECT_EQ(mLog.TakeErrors("failed load asset"), 1);
}

TEST_F(WinTest, ALevelLoadedInMidWinIsLeftAlone) {
    // Listed in the order in which a win passes through them. Each round stops at one, so the
    // second Load meets the win in a different state.
    const std::pair<const char*, std::function<bool()>> moments[] = {
        {"settling", [&] { return EventCount(kStarted) > 0; }},
        {"logo", [&] { return SoundCount(kLogoSound) > 0; }},
        {"rays", [] { return InstanceCount(kRay) > 2; }},
        {"old block shrinking", [] { return InstanceCount("RotorRocketItem") > 0; }},
        {"rocket swelling", [] { return InstanceCount("RemainingMoveReplaceParticle") > 0; }},
        {"blasts", [] { return GetBoard().IceSpreadAnimationController.AreThereSpecialItemsInAction(); }},
    };
    for (const auto& [name, hasCome] : moments) {
        SCOPED_TRACE(name);
        Load(OneTap(9));
        TapCell(0, 0);
        ASSERT_TRUE(StepUntil(hasCome));
        Load(OneTap(9));
        // Checked straight after Load with no step in between, so none of these may linger until a
        // later frame.
        for (const char* leftover : {kRay, "WonLogoAnimation", "RotorRocketItem"}) {
            EXPECT_EQ(InstanceCount(leftover), 0) << leftover;
        }
        // Gives whatever the old win had still scheduled time to come due. The new board must then
        // have its eight blocks, nine moves and no points.
        StepSeconds(8);
        EXPECT_EQ(Picture(), "#.BGB/RRGBG");
        EXPECT_EQ(InstanceCount("SolidColorItem"), 8);
        EXPECT_EQ(GetBoard().GetMovesLeft(), 9);
        EXPECT_EQ(GetBoard().mScore, 0);
        EXPECT_EQ(EventCount(kCleared), 0);
        EXPECT_EQ(Unrest(), "");
        EXPECT_FALSE(BoardUiPuzzle::main->RibbonControl->IsActive());
    }
}

TEST_F(WinTest, TheScreenMayBeDestroyedInMidWin) {
    // Taken before the first screen is destroyed, because each replacement is hung below the same
    // parent.
    SceneObject* root = mScreen->Parent();
    for (const char* showing : {"GenericCollectItem", "Spine", kRay}) {
        Load(OneTap(9));
        TapCell(0, 0);
        ASSERT_TRUE(StepUntil([&] { return InstanceCount(showing) > 0; })) << showing;
        mScreen->DestroyNow();
        // Time runs on without a screen here, so anything the win had pending comes due with its
        // objects gone.
        StepSeconds(4);
        EXPECT_EQ(InstanceCount(showing), 0) << showing;
        EXPECT_EQ(EventCount(kCleared), 0);
        mScreen = PkgBundleMgr::Load<Template>("addons/play/BoardScreen")->Instantiate(root);
        Step(3);
    }
    Load(OneTap(2));
    Play(0, 0);
    ExpectOneWin();
}

TEST_F(WinTest, AHandlerOfTheWinMayLoadTheNextLevel) {
    // The handlers are registered once and share this value, so each round can choose the event
    // that reloads and disarm it before the second win. The shared pointer keeps it alive as long
    // as a handler holds it.
    const auto reloadOn = std::make_shared<std::string_view>();
    for (const std::string_view event : {kStarted, kCleared}) {
        OnEvent(std::string(event), [=] {
            if (*reloadOn == event) BoardUiPuzzle::main->LoadLevel(kLevelNo);
        });
    }
    for (const std::string_view event : {kStarted, kCleared}) {
        Load(OneTap(2));
        *reloadOn = event;
        TapCell(0, 0);
        // One from the Load above and one from the handler's own LoadLevel.
        ASSERT_TRUE(StepUntil([&] { return EventCount("KITEWAVE_PUZZLE_READY") == 2; }, 20));
        StepSeconds(1);
        EXPECT_FALSE(BoardUiPuzzle::main->RibbonControl->IsActive());
        EXPECT_EQ(Unrest(), "");

        *reloadOn = {};
        // The aborted win left its kStarted in the record; without this, ExpectOneWin would count
        // two.
        mEvents.clear();
        Play(0, 0);
        ExpectOneWin();
    }
}

TEST_F(WinTest, EarnedStarsDropIntoTheDialogOneByOne) {
    auto& dialog = AddDialogPart<WonDialogAnimation>("addons/play/WonStars");
    // One character for each slot, a dot when its texture name ends in Gray. Inactive slots are
    // included, so hidden ones do not shorten the string.
    const auto slots = [&] {
        std::string shown;
        for (const LazyTexture* slot : dialog.Owner().GetComponentsInChildren<LazyTexture>(Search::IncludeInactive)) {
            shown += slot->FileUri().ends_with("Gray") ? '.' : '*';
        }
        return shown;
    };
    dialog.PlayAnimation(2);
    StepSeconds(0.5);
    EXPECT_EQ(slots(), "*..");
    StepSeconds(2);
    EXPECT_EQ(slots(), "**.");
    EXPECT_EQ(mSounds, (std::vector{664, 665}));

    // Neither a new start nor closing the dialog leaves a star hanging.
    dialog.Prepare();
    for (int start = 0; start < 2; ++start) {
        dialog.PlayAnimation(3);
        Step(5);
        // The second start comes five frames into the first, so a count of two would mean that the
        // first star was left behind.
        EXPECT_EQ(InstanceCount("BigStarShape"), 1);
    }
    // Switching off ends the drop for good: two seconds after switching on again the slots are
    // still gray.
    dialog.Owner().SetActive(false);
    dialog.Owner().SetActive(true);
    StepSeconds(2);
    EXPECT_EQ(InstanceCount("BigStarShape"), 0);
    EXPECT_EQ(slots(), "...");
}

TEST_F(WinTest, GainedStarsReportEachLandingOfTheLatestStart) {
    auto& gain = AddDialogPart<WonStarGainAnimation>("addons/play/StarGain");
    const SceneObject& first = *gain.Owner().Find("STAR-3");
    gain.PlayAnimation(3);
    // Just short of the 0.82 s at which the first landing is reported, the star is already on the
    // target.
    StepSeconds(0.81);
    EXPECT_LT(glm::distance(first.Position(), gain.Owner().Find("Target")->Position()), 0.001);

    mEvents.clear();
    mSounds.clear();
    gain.PlayAnimation(2);
    // A start with two stars has no use for STAR-3, which must be hidden at once with its scale
    // back at 1.
    EXPECT_FALSE(first.IsActive());
    EXPECT_EQ(first.LocalScale(), Vec3(1));
    const int start = Time::Frame();
    StepSeconds(3);
    ASSERT_EQ(mEvents.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(mEvents[i].name, "KITEWAVE_FLUSH_STARGAIN");
        EXPECT_EQ(mEvents[i].args, ScriptArgs{i + 1});
        // Frames become seconds at 60 a second. Landings are due 0.82 s and 1.22 s after the
        // second start; a late report from the first would break the count of two.
        EXPECT_NEAR((mEvents[i].frame - start) / 60., 0.82 + 0.4 * i, 0.02);
    }
    EXPECT_EQ(mSounds, (std::vector{659, 660}));
}

}  // namespace
}  // namespace kw

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/GameApp.h"
#include "app/standin/StandIn.h"
#include "board/Board.h"
#include "board/blocks/AbstractBlock.h"
#include "board/level/Level.h"
#include "board/managers/LevelManager.h"
#include "engine/core/Files.h"
#include "engine/device/Screen.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Widget.h"
#include "engine/ui/events/UiCamera.h"
#include "foundation/BrulUI2DParent.h"
#include "foundation/GameGlobal.h"
#include "foundation/JsonGameConfig.h"
#include "resources/AssetBundleUri.h"
#include "resources/PkgBundleMgr.h"
#include "support/ScreensTest.h"
#include "support/SystemLocale.h"
#include "support/TestLevel.h"

namespace kw {
namespace {

// Skips the tutorials, so that no overlay comes between a click and the board.
class MenusTest : public ScreensTest {
protected:
    MenusTest() { mSkipsTutorials = true; }

    // Each tap on the bottom left clears four red cubes, as red cubes are all that drops.
    void WriteLevel(int number, int moves, int redCubes) const {
        // Both rows start with two reds, which form the group of four in the corner. With redCubes
        // at 4 a single tap wins; with 400 the moves run out first.
        const TestLevel level =
            TestLevel({"RRBGYBGYB", "RRGBYGBYG"}).Drops("R").Set("maxMoves", moves).Set("redcube", redCubes);
        WriteOverride(fmt::format("zumi-package/zumi_{:04}.json", number), level.Text());
    }

    void PlayFromTitle() {
        OpenStartDialog();
        ClickTo("StartPopup/Body/Play", "PlayScreen");
    }

    // Needs a current board with a block in its first cell. While cubes are still falling that
    // cell may be empty, so the tests let the board settle before they tap again.
    static Vec2 CornerPoint() {
        const BlockSpace* corner = LevelManager::CurrentBoard()->CurrentBlockSpaceGrid.GetBlockSpace(0, 0);
        return WindowPointOf(corner->CurrentBlock()->Owner());
    }

    void TapRedCubes() { Click(CornerPoint()); }

    // A cube over which the open frame has nothing but its shade, which buttons would otherwise claim on some screens.
    static Vec2 ShadedCubePoint(std::string_view frame) {
        const SceneObject* shade = BrulUI2DParent::ParentCanvas->Find(fmt::format("{}/Shade", frame));
        for (const BlockSpace* cell : LevelManager::CurrentBoard()->CurrentBlockSpaceGrid.WalkOnExistings()) {
            if (!cell->CurrentBlock()) continue;
            const Vec2 point = WindowPointOf(cell->CurrentBlock()->Owner());
            // The raycast takes screen coordinates, while Click takes window coordinates; the
            // point is converted for the test alone and returned unconverted.
            const auto hit = UiCamera::Raycast(Screen::WindowToScreenPoint(point));
            if (hit && hit->object == shade) return point;
        }
        // Throwing stops the test here, since a click at an arbitrary point would prove nothing
        // about the shade.
        throw std::runtime_error(fmt::format("{} leaves no cube to its shade", frame));
    }

    static int MovesLeft() { return LevelManager::CurrentBoard()->GetMovesLeft(); }

    static std::string Journal() { return Files::ReadText(StandIn::Directory() / "journal.txt"); }

    // A field of what the next start would read.
    static std::string Saved(std::string_view field) {
        // The profile goes to Lua as a global rather than inside the script's text, so its quotes
        // need no escaping. The field is pasted in as Lua, so both goods.coins and stars['1']
        // work.
        SetGlobal("saved", SavedProfile());
        return Lua(fmt::format("Json.Decode(saved).{}", field));
    }
};

TEST_F(MenusTest, TheGameLoadsFadesToTheTitleAndRemembersItsSettings) {
    GameApp::LoadFirstScene();
    AwaitFrame("LoadingScreen");
    Screenshot("loading");
    // The title is awaited after the fade is fully opaque, so the change of screens happens behind
    // it.
    ASSERT_TRUE(StepUntil([] { return FadeAlpha() == 1; }));
    AwaitFrame("TitleScreen");
    Screenshot("title");
    // The art is drawn for a window 1920 pixels high; one half as high has no use for its finest level.
    const Texture& art = *PkgBundleMgr::GetAsset<SpriteAtlas>("addons/atlas/Ui")->GetTexture();
    // Two truths are compared, not two sizes. At a height of 960, twice that is 1920, and the
    // uploaded art must be smaller than the full one; at 1080 it must be uploaded whole.
    EXPECT_EQ(art.UploadedSize().y < art.Height(), 2 * Screen::Height() <= 1920) << Screen::Height();
    EXPECT_EQ(TextOf("TitleScreen/Level"), "Level 1");
    EXPECT_EQ(TextOf("TitleScreen/Coins"), "500");

    ClickTo("TitleScreen/Settings", "SettingsPopup");
    ClickOn("SettingsPopup/Body/Audio/Music/Switch");
    // The click lands 53 units left of the slider's middle, which should set about a quarter of
    // the volume.
    ClickOn("SettingsPopup/Body/Audio/Sound/Volume", {-53, 0});
    // The title's Play button lies beneath the popup's shade, which has to swallow this click.
    ClickOn("TitleScreen/Pulse/Play");
    StepSeconds(0.5);
    Screenshot("settings");
    EXPECT_FALSE(IsOpen("MapScreen")) << "a click went through the shade";

    // Read afresh from storage, which shows that the changes were saved while the popup was still
    // open. The volume is stored from 0 to 100, while GameGlobal gives it from 0 to 1.
    JsonGameConfig saved;
    saved.Read();
    EXPECT_FALSE(saved.mEnableMusic);
    EXPECT_TRUE(saved.mEnableSound);
    EXPECT_NEAR(saved.mSoundVolume, 25, 2);

    ClickOn("SettingsPopup/Body/Head/Close");
    StepSeconds(0.3);
    EXPECT_FALSE(IsOpen("SettingsPopup"));
    ClickTo("TitleScreen/Settings", "SettingsPopup");
    // The popup is opened again to see that the switch is drawn from the saved setting. WidgetAt
    // throws if there is no such widget.
    EXPECT_NO_THROW(WidgetAt("SettingsPopup/Body/Audio/Music/Switch/Off"));
    EXPECT_NEAR(GameGlobal::GetSoundVolume(), 0.25f, 0.02f);
}

TEST_F(MenusTest, TheSettingsReachThePlatform) {
    Launch();
    Lua("Purchases.Buy(11001)");
    ClickTo("TitleScreen/Settings", "SettingsPopup");
    for (const auto& [button, call] : {std::pair{"Privacy", "https://kitewave.example/privacy"},
                                       {"Consent", "ShowGDPR"},
                                       {"Restore", R"("restore")"}}) {
        // Looks before the click too, so an entry left by an earlier step, such as the purchase,
        // cannot pass for the button's own.
        EXPECT_EQ(Journal().find(call), std::string::npos) << button;
        ClickOn(fmt::format("SettingsPopup/Body/{}", button));
        EXPECT_NE(Journal().find(call), std::string::npos) << button;
    }
    AwaitFrame("Toast");
    Screenshot("restored");
    // 500 coins at the start and 200 bought make 700. Restoring the purchase must not pay it out a
    // second time.
    EXPECT_EQ(Saved("goods.coins"), "700");
}

TEST_F(MenusTest, TheBackKeyClosesAPopupAndThenAsksBeforeQuitting) {
    Launch();
    ClickTo("TitleScreen/Settings", "SettingsPopup");
    // The first press closes the settings and the second, with no popup left, brings up the
    // question.
    PressKey(Key::Escape);
    PressKey(Key::Escape);
    AwaitFrame("QuitPopup");
    Screenshot("quit");
    EXPECT_FALSE(IsOpen("SettingsPopup"));

    // The second question comes while the first is still closing.
    ClickOn("QuitPopup/Body/Stay");
    PressKey(Key::Escape);
    AwaitFrame("QuitPopup");
    EXPECT_FALSE(Engine::IsQuitRequested());
    ClickOn("QuitPopup/Body/Quit");
    EXPECT_TRUE(Engine::IsQuitRequested());
}

TEST_F(MenusTest, AWinIsSavedAndLeadsToTheNextLevel) {
    // Four red cubes are asked for, and the first tap clears four, so the level is won with two
    // moves left.
    WriteLevel(1, 3, 4);
    Launch();
    PlayFromTitle();
    TapRedCubes();
    AwaitFrame("WinPopup", 30);
    const std::string stars = Saved("stars['1']");
    const std::string coins = Saved("goods.coins");
    // The reward is in the saved profile as soon as the popup is open, while the counter still
    // shows the old 500. Quitting during the animation therefore loses nothing.
    EXPECT_EQ(std::stoi(coins), 500 + std::stoi(TextOf("WinPopup/Body/Result/Reward")));
    EXPECT_EQ(TextOf("WinPopup/Body/Coins"), "500");
    // 1.4 seconds catch the coins in flight; after 3 more the counters must have reached the saved
    // values.
    StepSeconds(1.4);
    Screenshot("win-flying");
    StepSeconds(3);
    Screenshot("win");
    EXPECT_EQ(TextOf("WinPopup/Body/Coins"), coins);
    EXPECT_EQ(TextOf("WinPopup/Body/StarCount"), stars);
    ClickOn("WinPopup/Body/Share");
    EXPECT_THAT(Journal(), testing::HasSubstr("https://kitewave.example/play"));

    ClickTo("WinPopup/Body/Next", "StartPopup");
    EXPECT_EQ(TextOf("StartPopup/Body/Head"), "Level 2");
    Screenshot("next");
    ClickOn("StartPopup/Body/Play");
    StepSeconds(1);
    Screenshot("play");
    EXPECT_EQ(LevelManager::CurrentBoard()->mCurrentLevel.mLevelNo, 2);

    ClickTo("PlayScreen/Bottom/Pause", "PausePopup");
    Screenshot("pause");
    ClickTo("PausePopup/Body/Leave", "MapScreen");
    // Leaving level 2 unfinished keeps it as the next one, and the stars of level 1 stay.
    EXPECT_EQ(TextOf("MapScreen/Bottom/Play"), "Level 2");
    EXPECT_EQ(TextOf("MapScreen/Top/Stars"), stars);
}

TEST_F(MenusTest, ALostLevelGoesOnForCoinsWhileThereAreEnough) {
    // With level 1 already won, the title leads to level 2. The coins pay for one continuation at
    // 100 but not for two.
    WriteProfile(R"({"goods": {"coins": 130}, "stars": {"1": 2}})");
    WriteLevel(2, 1, 400);
    Launch();
    PlayFromTitle();
    TapRedCubes();
    AwaitFrame("OutOfMovesPopup");
    Screenshot("out-of-moves");

    ClickOn("OutOfMovesPopup/Body/GoOn");
    // A second click straight after the first must not be charged: 130 less 100 leaves 30, and the
    // popup has already done its work.
    ClickOn("OutOfMovesPopup/Body/GoOn");
    EXPECT_EQ(Saved("goods.coins"), "30");
    // The continuation gives five moves. Each round waits for the cubes to settle and checks the
    // count before it spends a move, so a tap that was ignored shows up at once.
    for (int moves = 5; moves > 0; --moves) {
        StepSeconds(1.5);
        ASSERT_EQ(MovesLeft(), moves);
        TapRedCubes();
    }
    AwaitFrame("OutOfMovesPopup");
    Screenshot("out-of-coins");
    // 30 coins do not cover the price, so the same button now leads to the store and neither moves
    // nor coins change.
    ClickTo("OutOfMovesPopup/Body/GoOn", "StorePopup");
    EXPECT_EQ(MovesLeft(), 0);
    EXPECT_EQ(Saved("goods.coins"), "30");

    ClickOn("StorePopup/Body/List/Rows/1.99/Price");
    StepSeconds(0.5);
    ClickTo("StorePopup/Body/Head/Close", "OutOfMovesPopup");
    // The purchase adds 200 to the 30. The offer stays open behind the store and shows the new sum
    // when the store closes.
    EXPECT_EQ(TextOf("OutOfMovesPopup/Body/Coins"), "230");
    EXPECT_EQ(TextOf("OutOfMovesPopup/Body/Offer/Text"), "Get 5 more moves and keep going!");

    ClickOn("OutOfMovesPopup/Body/Retry");
    StepSeconds(1);
    EXPECT_FALSE(IsOpen("OutOfMovesPopup"));
    // Retry starts the level over with its own single move, not with the five that were bought.
    EXPECT_EQ(MovesLeft(), 1);
}

TEST_F(MenusTest, PauseShieldsTheBoardAndLetsTheLastMovePlayOut) {
    // A full board of 54 equal cubes, cleared by one tap. The refill takes long enough for the
    // pause popup to be opened while the last move is still playing out, and 54 of 400 cubes
    // cannot win.
    TestLevel level({"RRRRRRRRR", "RRRRRRRRR", "RRRRRRRRR", "RRRRRRRRR", "RRRRRRRRR", "RRRRRRRRR"});
    WriteOverride("zumi-package/zumi_0001.json", level.Drops("R").Set("maxMoves", 1).Set("redcube", 400).Text());
    Launch();
    PlayFromTitle();
    PressKey(Key::Escape);
    AwaitFrame("PausePopup");
    // The point lies over a cube but under nothing except the shade, so a click that got through
    // would cost the only move.
    Click(ShadedCubePoint("PausePopup"));
    EXPECT_EQ(MovesLeft(), 1);
    PressKey(Key::Escape);
    StepSeconds(0.3);

    TapRedCubes();
    ClickOn("PlayScreen/Bottom/Pause");
    // Pausing is allowed while cubes still fall, yet the level goes on to its end, and the popup
    // for the loss then replaces the pause.
    EXPECT_TRUE(IsOpen("PausePopup"));
    AwaitFrame("OutOfMovesPopup");
    EXPECT_FALSE(IsOpen("PausePopup"));

    ClickOn("OutOfMovesPopup/Body/Retry");
    StepSeconds(1);
    TapRedCubes();
    ClickOn("PlayScreen/Bottom/Pause");
    Step(3);
    // Leaving is asked for while the board moves, so it has to wait until the board is at rest.
    ClickOn("PausePopup/Body/Leave");
    EXPECT_EQ(Lua("Flow.IsLeaving()"), "false") << "the board is not at rest yet";
    // Both outcomes end the wait, so a wrong popup fails the next check at once instead of running
    // into the time limit.
    ASSERT_TRUE(StepUntil([] { return IsOpen("OutOfMovesPopup") || IsOpen("MapScreen"); }));
    EXPECT_TRUE(IsOpen("MapScreen"));
}

TEST_F(MenusTest, TheLastLevelLeadsBackToTheMap) {
    Launch();
    // Wins each level of the campaign with three stars, which leaves the last one as the level
    // that the title opens.
    Lua("for place = 1, Campaign.Count() do Profile.RecordWin(Campaign.Level(place), 3, {}) end");
    // Written after Launch, since the number of levels has to be asked of the running game. That
    // is early enough, as the file is read when the level is opened.
    WriteLevel(Eval<int>("Campaign.Level(Campaign.Count())"), 1, 4);
    PlayFromTitle();
    TapRedCubes();
    AwaitFrame("WinPopup", 30);
    ClickTo("WinPopup/Body/Next", "MapScreen");
    // The last level is won a second time here, but its stars count once, so the total stays at
    // three for each level.
    EXPECT_EQ(TextOf("MapScreen/Top/Stars"), Lua("3 * Campaign.Count()"));
}

// As the map editor writes a level, with a list of properties where the reader takes an object, the packer refuses it.
// From an update it is played as it reads: with no goals and no move limit, so that the first tap wins it.
TEST_F(MenusTest, ALevelAsTheEditorWritesItIsPlayedWithoutGoals) {
    const std::string level = TestLevel({"RRBGYBGYB", "RRGBYGBYG"}).Drops("R").Text();
    const std::string listed = R"({"properties": [{"name": "maxMoves", "type": "int", "value": 3}])";
    // Replaces the properties by cutting the text at its first comma, which must be the one behind
    // them. That holds because nothing is set on this level; a call of Set could bring in an
    // earlier comma.
    WriteOverride("zumi-package/zumi_0001.json", listed + level.substr(level.find(',')));
    Launch();
    PlayFromTitle();
    ASSERT_TRUE(LevelManager::CurrentBoard());
    const Level& played = LevelManager::CurrentBoard()->mCurrentLevel;
    EXPECT_EQ(played.mLevelNo, 1);
    EXPECT_EQ(played.MoveGoal, 0);
    EXPECT_TRUE(played.mCollectGoalsDic.empty());
    TapRedCubes();
    AwaitFrame("WinPopup", 30);
    Screenshot("level-without-goals");
    // Stars of 0 points each are all won.
    EXPECT_EQ(Saved("stars['1']"), "3");
}

// Odd levels, which the packer refuses, are played as the reader reads them: a move limit that is missing, 0 or no
// whole number is none, and taps never run out; a goal of no whole number asks for 0; a short layer ends in holes and
// cells without covers; a board of no size has no cells; a drop group may have nothing to drop.
TEST_F(MenusTest, OddLevelsArePlayedAsTheyRead) {
    // Each case changes a copy of this board, so settings do not carry over from one case to the
    // next.
    const TestLevel board = TestLevel({"RRBGYBGYB", "RRGBYGBYG"}).Drops("R");
    struct Case {
        std::string level;
        int moveGoal;
        std::size_t goals, cells;
    };
    // The two rows of nine give 18 cells. A grid of two by two with three entries gives 3, since
    // the missing entry is a hole. A goal of "lots" still counts as a goal, so that case has two.
    const Case cases[] = {
        {TestLevel(board).Set("redcube", 400).Text(), 0, 1, 18},
        {TestLevel(board).Set("maxMoves", 0).Set("redcube", 400).Text(), 0, 1, 18},
        {TestLevel(board).SetJson("maxMoves", "25.5").Set("redcube", 400).Text(), 0, 1, 18},
        {TestLevel(board).Set("maxMoves", 3).SetJson("redcube", R"("lots")").Set("bluecube", 400).Text(), 3, 2, 18},
        {R"({"properties": {"maxMoves": 3, "redcube": 40}, "layers": [{"name": "grid", "width": 2, "height": 2,
            "data": [2, 2, 2]}]})",
         3, 1, 3},
        {R"({"properties": {"maxMoves": 3, "redcube": 40}, "layers": [{"name": "grid", "width": 0, "height": 0,
            "data": []}]})",
         3, 1, 0},
        {TestLevel(board).Set("maxMoves", 3).Set("redcube", 400).Layer(R"({"name": "jail", "data": [24]})").Text(), 3,
         1, 18},
        {TestLevel(board).Set("maxMoves", 3).Set("redcube", 400).Group("group2", "", "").Text(), 3, 1, 18},
    };
    Launch();
    OpenMap();
    for (const auto& [level, moveGoal, goals, cells] : cases) {
        // The game is not restarted between cases. The same file is replaced each time and must be
        // read anew when the level opens.
        WriteOverride("zumi-package/zumi_0001.json", level);
        ClickTo("MapScreen/Bottom/Play", "StartPopup");
        ClickTo("StartPopup/Body/Play", "PlayScreen");
        ASSERT_TRUE(IsOpen("PlayScreen") && LevelManager::CurrentBoard()) << level;
        const Board& played = *LevelManager::CurrentBoard();
        EXPECT_EQ(played.mCurrentLevel.mLevelNo, 1) << level;
        EXPECT_EQ(played.mCurrentLevel.MoveGoal, moveGoal) << level;
        EXPECT_EQ(played.mCurrentLevel.mCollectGoalsDic.size(), goals) << level;
        EXPECT_EQ(played.CurrentBlockSpaceGrid.WalkOnExistings().size(), cells) << level;
        // Three taps with no limit must be counted without bringing up the loss. The cases with a
        // limit are not tapped, among them the board that has no corner cube to aim at.
        if (moveGoal == 0) {
            for (int tap = 0; tap < 3; ++tap) {
                StepSeconds(1.5);
                TapRedCubes();
            }
            StepSeconds(1.5);
            EXPECT_EQ(played.mMovesPerformed, 3) << level;
            EXPECT_FALSE(IsOpen("OutOfMovesPopup")) << level;
            // The binding refers to the array's own element, so comparing addresses picks out the
            // first case and the picture is taken once.
            if (&level == &cases[0].level) Screenshot("level-without-a-move-limit");
        }
        ClickTo("PlayScreen/Bottom/Pause", "PausePopup");
        ClickTo("PausePopup/Body/Leave", "MapScreen");
        // Leaving records no stars. Level 1 thus remains the one that the map's Play button opens
        // for the next case.
        EXPECT_EQ(Lua("Campaign.Stars(1)"), "0") << level;
    }
}

class TallPhoneTest : public MenusTest {
protected:
    // A window much taller than it is wide, where the width is what limits the size of nine
    // columns.
    TallPhoneTest() {
        mOptions.width = 540;
        mOptions.height = 1200;
    }
};

TEST_F(TallPhoneTest, NineColumnsFitAndCanBeTapped) {
    // Half a cell in window pixels: 34 * 540 / 648 is about 28.3.
    constexpr float kHalfCell = 34 * 540.f / 648;
    WriteLevel(1, 5, 400);
    Launch();
    PlayFromTitle();
    // The point is the cube's middle, so it must be more than half a cell from the left edge for
    // the whole cube to be in the window.
    EXPECT_GT(CornerPoint().x, kHalfCell);
    TapRedCubes();
    EXPECT_EQ(MovesLeft(), 4);
}

TEST_F(MenusTest, TheProfileSurvivesNonsenseAndCountsEachOrderOnce) {
    // The coins are no number and the stars no table. Both must read as nothing, while the valid
    // hammer count beside them is kept.
    WriteProfile(R"({"goods": {"coins": "many", "hammer": 2}, "stars": 7})");
    Launch();
    EXPECT_EQ(Lua("Profile.Count('coins'), Campaign.Reached()"), "0, 1");
    // The second call carries the same order id and must be refused, or one purchase could pay
    // twice.
    EXPECT_EQ(Lua("Profile.Add({coins = 9}, 'order'), Profile.Add({coins = 9}, 'order')"), "true, false");
    // Spending takes everything or nothing. There are enough coins but 2 hammers instead of 3, so
    // the first call leaves both alone; the second then takes one hammer.
    EXPECT_EQ(Lua("Profile.Spend({coins = 5, hammer = 3}), Profile.Spend({hammer = 1})"), "false, true");
    // A later win with fewer stars must not lower the best result.
    Lua("Profile.RecordWin(1, 3, {}) Profile.RecordWin(1, 1, {})");
    // The three texts are joined, not added: 9 coins, 1 hammer and 3 stars read 913.
    EXPECT_EQ(Saved("goods.coins") + Saved("goods.hammer") + Saved("stars['1']"), "913");
    EXPECT_EQ(TextOf("TitleScreen/Coins"), "9");
}

TEST_F(MenusTest, TheMenusSpeakTheSavedLanguage) {
    std::filesystem::create_directories(AssetBundleUri::m_dir_cfg());
    // The language file has to be in place before Launch, because the title is already expected in
    // Spanish.
    Files::Replace(AssetBundleUri::m_dir_cfg() + "l10n.db", "es_es");
    WriteLevel(1, 1, 40);
    Launch();
    EXPECT_EQ(TextOf("TitleScreen/Level"), "Nivel 1");
    PlayFromTitle();
    TapRedCubes();
    AwaitFrame("OutOfMovesPopup");
    Screenshot("out-of-moves-es");

    // A script's table holds the zone's file alone, so a row that it lacks would show as its id.
    EXPECT_EQ(Lua(R"(local spanish = Tolmen.LoadLangFile("menus")
                     Texts.SetZone("en_us")
                     for key in pairs(Tolmen.LoadLangFile("menus")) do
                         if not spanish[key] then return key end
                     end)"),
              "");
}

// The screen shapes that players have: a small and a large phone, a tall one and a tablet.
class EndingDialogTest : public MenusTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // The window's size must be known before the game starts, so it is set in the constructor,
    // where the test's parameter is already available.
    EndingDialogTest() { std::tie(mOptions.width, mOptions.height) = GetParam(); }

    static bool Overlap(const Rect& a, const Rect& b) {
        // The comparisons are strict, so rectangles that merely touch along an edge do not
        // overlap.
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    }

    // A counter of a dialog must leave the play screen's goals and boosters, which the shade only dims, in sight.
    static void ExpectClearOfTheHud(std::string_view counter) {
        // Both bounds are absolute, so widgets from different screens can be compared. The play
        // screen must still be open behind the dialog for its widgets to be found.
        const Rect bounds = Widget::AbsoluteBounds(WidgetAt(counter));
        for (const char* hud :
             {"PlayScreen/Top/Bar/GoalsSign", "PlayScreen/Top/Bar/Goals", "PlayScreen/Bottom/Boosters"}) {
            EXPECT_FALSE(Overlap(bounds, Widget::AbsoluteBounds(WidgetAt(hud)))) << counter << " covers " << hud;
        }
    }
};

TEST_P(EndingDialogTest, CountersLeaveTheGoalsInSightAndALossTellsWhatIsLeft) {
    // One run covers both endings: a tap wins level 1, and its Next button leads to level 2, where
    // a tap uses up the only move.
    WriteLevel(1, 3, 4);
    WriteLevel(2, 1, 400);
    Launch();
    PlayFromTitle();
    TapRedCubes();
    AwaitFrame("WinPopup", 30);
    ExpectClearOfTheHud("WinPopup/Body/Coins");
    ExpectClearOfTheHud("WinPopup/Body/StarCount");

    ClickTo("WinPopup/Body/Next", "StartPopup");
    ClickOn("StartPopup/Body/Play");
    StepSeconds(1);
    TapRedCubes();
    AwaitFrame("OutOfMovesPopup");
    ExpectClearOfTheHud("OutOfMovesPopup/Body/Coins");
    EXPECT_EQ(TextOf("OutOfMovesPopup/Body/Goals/Banner/Row/Goal1/TEXT"), "396") << "400 red cubes less one tap's four";
}

// Builds names such as 540x960, since the name of a parameterized test may not hold spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Shapes, EndingDialogTest,
                         ::testing::Values(std::pair{540, 960}, std::pair{1080, 1920}, std::pair{1080, 2400},
                                           std::pair{1536, 2048}),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.first, info.param.second); });

struct LanguageCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> variables;
    // Without a value no language file is written at all, which is how a new data folder looks.
    std::optional<std::string> chosen;
    std::string title;

    // GoogleTest finds this function through the argument's type and prints the case's name
    // instead of its raw bytes.
    friend void PrintTo(const LanguageCase& given, std::ostream* out) { *out << given.name; }
};

// A menus test on a new data folder whose locale variables are those of its case, and are put back after it.
template <class Case>
class SystemLocaleTest : public MenusTest, public ::testing::WithParamInterface<Case> {
protected:
    SystemLocaleTest() {
        // Runs before the game is launched, as the locale is read from these variables. The base
        // class depends on the template's parameter, so GetParam is reachable just through this.
        for (const auto& [name, value] : this->GetParam().variables) SystemLocale::Set(name, value);
    }

private:
    // As a member it is built before the constructor's body sets the variables, and it is
    // destroyed with the test.
    SystemLocale mLocale;
};

using SystemLanguageTest = SystemLocaleTest<LanguageCase>;

// A new data folder speaks the system's language where the game has its texts; a chosen language wins.
TEST_P(SystemLanguageTest, TheTitleSpeaksTheSystemLanguageUnlessOneWasChosen) {
    const LanguageCase& given = GetParam();
    if (given.chosen) {
        // On a new data folder the configuration's directory does not exist yet, and the game has
        // not started to create it.
        std::filesystem::create_directories(AssetBundleUri::m_dir_cfg());
        Files::Replace(AssetBundleUri::m_dir_cfg() + "l10n.db", *given.chosen);
    }
    WriteLevel(1, 1, 40);
    Launch();
    EXPECT_EQ(TextOf("TitleScreen/Level"), given.title);
}

// French has no texts and falls back to English. Mexican Spanish shows that the language decides
// and not the region, and the British case that LC_ALL wins over a Spanish LC_MESSAGES.
INSTANTIATE_TEST_SUITE_P(Locales, SystemLanguageTest,
                         ::testing::Values(LanguageCase{"Spanish", {{"LANG", "es_ES.UTF-8"}}, std::nullopt, "Nivel 1"},
                                           LanguageCase{"English", {{"LANG", "en_US.UTF-8"}}, std::nullopt, "Level 1"},
                                           LanguageCase{"French", {{"LANG", "fr_FR.UTF-8"}}, std::nullopt, "Level 1"},
                                           LanguageCase{"ChosenEnglish", {{"LANG", "es_ES.UTF-8"}}, "en_us", "Level 1"},
                                           LanguageCase{"ChosenSpanish", {{"LANG", "en_US.UTF-8"}}, "es_es", "Nivel 1"},
                                           LanguageCase{"EmptyChoice", {{"LANG", "es_ES.UTF-8"}}, "", "Nivel 1"},
                                           // As the C library reads them: LC_ALL over LC_MESSAGES over LANG.
                                           LanguageCase{"MessagesOverLang",
                                                        {{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "es_MX.UTF-8"}},
                                                        std::nullopt,
                                                        "Nivel 1"},
                                           LanguageCase{"AllOverMessages",
                                                        {{"LC_ALL", "en_GB.UTF-8"}, {"LC_MESSAGES", "es_ES.UTF-8"}},
                                                        std::nullopt,
                                                        "Level 1"}),
                         [](const ::testing::TestParamInfo<LanguageCase>& info) { return info.param.name; });

// Like LanguageCase, but with no chosen language: the grouping of numbers is taken from the system
// alone.
struct GroupingCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> variables;
    std::string grouped;

    friend void PrintTo(const GroupingCase& given, std::ostream* out) { *out << given.name; }
};

using NumberGroupingTest = SystemLocaleTest<GroupingCase>;

// On a new data folder, the numbers that the game groups are grouped as the system's culture groups them.
TEST_P(NumberGroupingTest, ScoresCoinsAndRollingNumbersFollowTheSystem) {
    const GroupingCase& given = GetParam();
    // Five digits, so the number has a separator to show. The score is set to the same value
    // further down, and one expected text serves both.
    WriteProfile(R"({"goods": {"coins": 19310}})");
    Launch();
    EXPECT_EQ(TextOf("TitleScreen/Coins"), given.grouped);

    PlayFromTitle();
    // The score is set by hand and the popup opened from Lua, so no level has to be won. With a
    // reward of 0 coins the counter stays at 19310.
    LevelManager::CurrentBoard()->mScore = 19310;
    Lua("Popup.Open('WinPopup', {place = 1, stars = 1, coins = 0, newStars = 0})");
    AwaitFrame("WinPopup");
    // Gives the score time to roll up to its final value before its text is read.
    StepSeconds(4);
    Screenshot(fmt::format("grouped-{}", given.name));
    EXPECT_EQ(TextOf("WinPopup/Body/Result/Score"), given.grouped) << "the rolling score";
    EXPECT_EQ(TextOf("WinPopup/Body/Coins"), given.grouped);
}

// LC_NUMERIC decides here where LC_MESSAGES does for the language. With LANG English and
// LC_NUMERIC Spanish, 19310 reads 19.310.
INSTANTIATE_TEST_SUITE_P(
    Locales, NumberGroupingTest,
    ::testing::Values(
        GroupingCase{"Spanish", {{"LANG", "es_ES.UTF-8"}}, "19.310"},
        GroupingCase{"English", {{"LANG", "en_US.UTF-8"}}, "19,310"},
        // As the C library reads them: LC_ALL over LC_NUMERIC over LANG.
        GroupingCase{"NumericOverLang", {{"LANG", "en_US.UTF-8"}, {"LC_NUMERIC", "es_ES.UTF-8"}}, "19.310"},
        GroupingCase{"AllOverNumeric", {{"LC_ALL", "en_GB.UTF-8"}, {"LC_NUMERIC", "es_ES.UTF-8"}}, "19,310"}),
    [](const ::testing::TestParamInfo<GroupingCase>& info) { return info.param.name; });

}  // namespace
}  // namespace kw

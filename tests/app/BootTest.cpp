/*
 * Boots the app inside the test process, often with a replaced boot script or table, and checks
 * what each stage leaves in the log, the Lua state and the statics. Replaced files and updates
 * have to be in place before the boot that reads them. Tests on BootTest start the boot
 * themselves, while those on GameTest find a running game. Dropping mEngine ends a run, which lets
 * a test look at the shutdown and at a second run. One test starts the built program as a process
 * of its own instead.
 */
#include <cstdlib>

#include "app/GameApp.h"
#include "app/GameAppLoad.h"
#include "app/GameAppLogic.h"
#include "app/scenes/GameResident.h"
#include "board/BlockGlobal.h"
#include "board/managers/LevelManager.h"
#include "engine/core/Asset.h"
#include "engine/core/AssetStore.h"
#include "engine/core/Files.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/package/AppArchive.h"
#include "foundation/BrulUI2DParent.h"
#include "foundation/GameGlobal.h"
#include "support/ScreensTest.h"
#include "support/TestPackages.h"

namespace kw {
namespace {

// The globals of this script land in a table named appload, so tests read appload.calls; a script
// that wants a true global has to write to _G.
constexpr const char* kAppLoad = "lua/src/appload/appload.bytes";

// Tells whether the app had quit when the end of the scene destroyed it.
class QuitWitness : public Component {
    KW_TYPE(QuitWitness, Component);

public:
    // Must be set before the scene ends, since OnDestroy writes through it without a check. The
    // target has to outlive the engine.
    bool* hasSeenTheQuit = nullptr;

protected:
    void OnDestroy() override { *hasSeenTheQuit = GameGlobal::IsAppExit; }
};

KW_DEFINE_TYPE(QuitWitness) {}

// The second frame does the basic init, the third brings up Lua with its own library, the fourth
// runs Load and the fifth starts the app. Each check before a step shows that the next stage has
// not run early.
TEST_F(BootTest, TheBootTakesOneStepAFrame) {
    WriteOverride(kAppLoad, "function Load() _G.loaded = true end");
    GameApp::LoadFirstScene();
    Step();
    EXPECT_EQ(mLog.Count("basic init done"), 0);
    Step();
    EXPECT_EQ(mLog.Count("basic init done"), 1);
    EXPECT_EQ(LuaToAddonMgr::m_L, nullptr);
    Step();
    EXPECT_EQ(Lua("loaded, type(Timer)"), "nil, table");
    Step();
    EXPECT_EQ(Lua("loaded"), "true");
    EXPECT_FALSE(GameGlobal::IsAppStarted);
    Step();
    EXPECT_TRUE(GameGlobal::IsAppStarted);
    EXPECT_EQ(mLog.Count("GameAppLoad: total time : "), 1);
}

// Lua tells a returned nil from no value at all. Call 1 returns nil and call 2 false, and both
// mean wait, whatever follows the false; call 3 returns nothing and ends the boot, so the count
// stops at 3.
TEST_F(BootTest, TheTickerWaitsOnNilAndFalseAndEndsOnNoValue) {
    WriteOverride(kAppLoad, R"(
        calls = 0
        function Load()
            Tolmen.AppLoad_SetTicker(function()
                calls = calls + 1
                if calls == 1 then return nil elseif calls == 2 then return false, true end
            end)
        end)");
    Boot();
    EXPECT_EQ(Lua("appload.calls"), "3");
    // After the boot a post takes no request, and a wait is over at once, even for 9 that were
    // never posted.
    EXPECT_EQ(Lua("Tolmen.AppLoad_PostRequest({'mb/define'}), Tolmen.AppLoad_WaitRequest(9)"), "0, true");
}

TEST_F(BootTest, AFailingTickerEndsTheBoot) {
    WriteOverride(kAppLoad, "function Load() Tolmen.AppLoad_SetTicker(function() error('torn') end) end");
    Boot();
    EXPECT_EQ(mLog.TakeErrors("[GameAppLoad] error "), 1);
}

// The ticker sets tooMany anew on each call, so the value read at the end is from its last one:
// waiting for 3 is still false when both posted requests are done. The wait within Load is false
// because nothing has loaded in the same call.
TEST_F(BootTest, PostedRequestsAreWaitedFor) {
    WriteOverride(kAppLoad, R"(
        function Load()
            posted = Tolmen.AppLoad_PostRequest({"mb/define", "mb/store_list"})
            atOnce = Tolmen.AppLoad_WaitRequest(1)
            Tolmen.AppLoad_SetTicker(function()
                tooMany = Tolmen.AppLoad_WaitRequest(3)
                return Tolmen.AppLoad_WaitRequest(2)
            end)
        end)");
    Boot();
    EXPECT_EQ(Lua("appload.posted, appload.atOnce, appload.tooMany"), "2, false, false");
}

TEST_F(BootTest, TheProgramBootsFromItsArchiveAndLogsTheTotalTime) {
    // A data folder of its own: this test's engine keeps its own.
    const std::string command =
        fmt::format("'{0}/kitewave' --headless --log --frames 120 --data-dir '{1}/game' 2>'{1}/log'",
                    BuildDir().string(), mDataDir.Path().string());
    // The log is the program's stderr, sent there by the shell, and says little about the boot if
    // the run itself failed.
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_NE(Files::ReadText(mDataDir / "log").find("GameAppLoad: total time : "), std::string::npos);
}

class BrokenTableTest : public ScreensTest, public testing::WithParamInterface<const char*> {};

TEST_P(BrokenTableTest, TheGameStartsWithoutIt) {
    WriteOverride(fmt::format("mb/json/{}.json", GetParam()), "{");
    Launch();
    EXPECT_GT(mLog.TakeErrors(""), 0);
    EXPECT_EQ(mLog.Count("stack traceback"), 0) << "no script fails";
    EXPECT_EQ(Lua(fmt::format("Tables.Count('{0}'), Tables.Find('{0}', 1)", GetParam())), "0, nil");
    // The index is what leads to the other tables, so breaking it empties sound_list too; a broken
    // define or store_list leaves the sounds alone.
    EXPECT_EQ(Eval<bool>("Tables.Count('sound_list') > 0"), std::string_view(GetParam()) != "index_list");
}

// The packer refuses such tables, but an update can bring one. The game says what is wrong once, not at every lookup,
// and in the words of the typed rows for both forms of a table.
TEST_F(BootTest, AnUpdatedTableThatLeadsNowhereIsLoggedOnce) {
    // Row 516 stands after 520 and so breaks the order, while 520 names a clip that does not
    // exist: two different errors from one table.
    const std::string kSoundRows = "id\tpath\n1\tmusic-menu\n501\tbutton\n520\tnone-such\n516\tcoins\n";
    const std::string kStoreRows =
        "id\taddGold\taddItem\tcost\tdiscount\tprop\n11000\t25\t0\tfree\t\tvideo\n11002\t900\t0\t7.99\t\tcoins\n"
        "11001\t200\t0\t1.99\t\tcoins\n";
    const std::string kIndex =
        "file\tuse\ndefine\tx\nsound_list\tx\ncurve_list\tc\nstore_list\tu\ndialog_list\tx\nlvlpath_list\tx\n";
    std::filesystem::create_directories(mDataDir / "update");
    Files::Replace(mDataDir / "update/tables-fix.welm3",
                   test::SignedForGame(test::PackageBytes(
                       {{"mb/index_list", kIndex}, {"mb/sound_list", kSoundRows}, {"mb/store_list", kStoreRows}})));
    Boot();
    EXPECT_EQ(mLog.TakeErrors("表格[sound_list] id:516\n error:comes after id 520, but ids must ascend"), 1);
    EXPECT_EQ(mLog.TakeErrors("表格[store_list] id:11001\n error:comes after id 11002, but ids must ascend"), 1);
    // A bisection for 11001 that meets 11002 turns to the rows before it and never sees the
    // misplaced one.
    EXPECT_EQ(Lua("Tables.Find('store_list', 11001)"), "nil") << "the scripts' lookups bisect too";

    // Three lookups of the same bad row, by sound and by music, so an error logged at each would
    // count 3 below.
    EXPECT_EQ(Lua("Tolmen.Game_PlaySound(520), Tolmen.Game_PlaySound(520), Tolmen.Game_PlayMusic(520, false)"),
              "0, 0, 0");
    EXPECT_EQ(mLog.TakeErrors("表格[sound_list] id:520\n error:names Sounds/none-such, but there is no such clip"), 1);
    EXPECT_TRUE(Eval<bool>("Tolmen.Game_PlaySound(501) > 0")) << "the other rows play";
}

// The table's name becomes part of the test's name, where GoogleTest takes only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Boot, BrokenTableTest, testing::Values("define", "store_list", "index_list"),
                         [](const auto& info) { return info.param; });

TEST_F(BootTest, BrowseModeBootsNothing) {
    GameApp::LoadFirstScene(GameApp::GameChoose::Browse);
    // Twice the five frames that a normal boot takes. Even the direct call to Init below must
    // leave Lua closed in this mode.
    Step(10);
    LuaToAddonMgr::Init();
    EXPECT_EQ(LuaToAddonMgr::m_L, nullptr);
    EXPECT_FALSE(GameGlobal::IsAppStarted);
}

TEST_F(GameTest, TheQuitKeysOnlyTellTheScripts) {
    int raised = 0;
    SceneObject& listener = SceneObject::Create("Listener");
    BrulUI2DParent::EventRaised().Subscribe(
        listener, [&](std::string_view name, const ScriptArgs&) { raised += name == "KITEWAVE_GAMEQUIT"; });
    for (const KeyStroke stroke : {KeyStroke{Key::Escape}, {Key::Escape, true}, {Key::Return}, {Key::Menu}}) {
        Input::Post(stroke);
        Step(2);
    }
    // Two of the four strokes raise the event, and none makes the engine quit by itself.
    EXPECT_EQ(raised, 2);
    EXPECT_FALSE(Engine::IsQuitRequested());

    bool hasSeenTheQuit = false;
    SceneObject::Create("Witness").AddComponent<QuitWitness>().hasSeenTheQuit = &hasSeenTheQuit;
    // The exit flag is true only in the course of this call and false again after it, so it takes
    // a component that dies with the scene to see it.
    mEngine.reset();
    EXPECT_TRUE(hasSeenTheQuit) << "the app quits before its scene ends";
    EXPECT_FALSE(GameGlobal::IsAppExit) << "for the next run";
}

// The game keeps some of a run in statics; the next run in the same process starts as a fresh process would.
TEST_F(BootTest, ARunLeavesNothingToTheNext) {
    Boot();
    Lua("FrameUI.PushFrameStack('left')");
    ASSERT_TRUE(GameResident::WORDART_1002);
    // These values differ from those of a fresh run, such as a rate of 30 against 60; otherwise
    // the checks after the reset would pass with no clean-up at all.
    BlockGlobal::CountOfPackage = 30;
    LevelManager::mLastestUserTouchDateTime = 8.5;
    GameGlobal::FPS = 30;
    mEngine.reset();
    EXPECT_FALSE(GameResident::WORDART_1002) << "it holds pictures of the closed graphics context";
    EXPECT_FALSE(AppArchive::Mounted());
    EXPECT_EQ(BlockGlobal::CountOfPackage, 0) << "no level is known before the scripts tell them";
    EXPECT_EQ(LevelManager::mLastestUserTouchDateTime, 0) << "a time of the last run's clock";
    EXPECT_EQ(GameGlobal::FPS, 60) << "the next app starts at the rate of a fresh one";

    // The new engine has a new Lua state, so the frame pushed in the first run must not come back
    // from the stack.
    mEngine.emplace(mOptions);
    Boot();
    EXPECT_EQ(Lua("FrameUI.PopFrameStack()"), "nil");
}

TEST_F(GameTest, AMemoryWarningFreesAssetsThatOnlyScriptGarbageHolds) {
    auto asset = std::make_shared<TextAsset>("text");
    const Ref<Asset> watched = *asset;
    SetGlobal("asset", asset);
    // The move gives up the test's own share, which leaves the store and the script as holders.
    // The watching Ref does not keep the asset alive.
    AssetStore::Keep(std::move(asset));

    GameApp::GetSceneObject()->SendMessage("ReceivedMemoryWarning");
    EXPECT_TRUE(watched);
    // This only turns the script's share into garbage, which lives on until a collection, so the
    // second warning has to bring one about for the asset to go.
    Lua("asset = nil");
    GameApp::GetSceneObject()->SendMessage("ReceivedMemoryWarning");
    EXPECT_FALSE(watched);
}

TEST_F(BootTest, AResolutionKeepsTheScreensShapeAndNeverExceedsIt) {
    EXPECT_TRUE(GameAppLogic::SetResolution(100));
    // The full size is 540 by 960, so a width of 100 gives 960 * 100 / 540 = 177.8, rounded to
    // 178. A width of 1080 is more than 540 and is refused.
    EXPECT_EQ(Screen::Size(), glm::ivec2(100, 178));
    EXPECT_FALSE(GameAppLogic::SetResolution(1080));
    GameAppLogic::ResetResolution();
    EXPECT_EQ(mLog.Count("SetResolution w 540 h 960"), 1);
}

}  // namespace
}  // namespace kw

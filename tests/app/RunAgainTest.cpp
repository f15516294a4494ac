#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/GameApp.h"
#include "app/GameAppLogic.h"
#include "app/scenes/GameResident.h"
#include "app/scenes/GlueScreen.h"
#include "app/scenes/SceneDataTool.h"
#include "board/BlockGlobal.h"
#include "board/BlockRandom.h"
#include "board/managers/LevelManager.h"
#include "engine/core/Files.h"
#include "engine/core/Random.h"
#include "engine/core/Text.h"
#include "engine/lua/HostObjects.h"
#include "engine/package/BackgroundRead.h"
#include "engine/render/Graphics.h"
#include "engine/ui/DrawCall.h"
#include "foundation/GameGlobal.h"
#include "foundation/JsonGameConfig.h"
#include "playscene/BoardUiPuzzle.h"
#include "playscene/views/BlockSpaceUi.h"
#include "resources/PkgBundleMgr.h"
#include "support/PlayTest.h"

namespace kw {
namespace {

// Statics that start again at `Engine::ShuttingDown()`, each as it is before the first run; the test below dirties each
// through the game. `PkgBundleMgr::mForceSync` and `mAssetBundlesLoaded` are not here, as a run clears them itself
// before it can end, nor `GameGlobal::IsAppExit`, which only the end sets: `GameTest.TheQuitKeysOnlyTellTheScripts`
// sees it.
class RunStatics {
public:
    RunStatics() {
        Watch("BoardUiPuzzle::HandClickedTutorUsed", BoardUiPuzzle::HandClickedTutorUsed);
        Watch("BlockGlobal::HammerItemCount", BlockGlobal::HammerItemCount);
        Watch("BlockGlobal::RayGunItemCount", BlockGlobal::RayGunItemCount);
        Watch("BlockGlobal::PinataItemCount", BlockGlobal::PinataItemCount);
        Watch("BlockGlobal::YoyoItemCount", BlockGlobal::YoyoItemCount);
        Watch("BlockGlobal::CurrentLevelNo", BlockGlobal::CurrentLevelNo);
        Watch("BlockGlobal::mPackageName", BlockGlobal::mPackageName);
        Watch("BlockGlobal::CountOfPackage", BlockGlobal::CountOfPackage);
        Watch("LevelManager::mLastestUserTouchDateTime", LevelManager::mLastestUserTouchDateTime);
        Watch("GameApp::mSaveFPS", GameApp::mSaveFPS);
        WatchReading("SceneDataTool::mInfo",
                     [] { return std::pair(SceneDataTool::mInfo.GUI, SceneDataTool::mInfo.GameNode); });
        Watch("SceneDataTool::mNameId", SceneDataTool::mNameId);
        Watch("SceneDataTool::mTickStart", SceneDataTool::mTickStart);
        Watch("GlueScreen::glue_conf_s", GlueScreen::glue_conf_s);
        Watch("GameResident::WORDART_1002", GameResident::WORDART_1002);
        Watch("GameResident::WORDART_2002", GameResident::WORDART_2002);
        Watch("GameResident::WORDART_TTF_JP", GameResident::WORDART_TTF_JP);
        Watch("GameResident::WORDART_TTF_US", GameResident::WORDART_TTF_US);
        Watch("GameResident::WORDART_TTF_ZH", GameResident::WORDART_TTF_ZH);
        Watch("GameResident::OUTLINE8WHITE", GameResident::OUTLINE8WHITE);
        Watch("GameResident::OUTLINE8BROWN", GameResident::OUTLINE8BROWN);
        Watch("GameResident::OUTLINE8GREEN", GameResident::OUTLINE8GREEN);
        Watch("GameResident::OUTLINE8BLUE", GameResident::OUTLINE8BLUE);
        Watch("GameResident::OUTLINE8YELLOW", GameResident::OUTLINE8YELLOW);
        Watch("GameResident::SpriteAOController", GameResident::SpriteAOController);
        Watch("DrawCall::drawIndex", DrawCall::drawIndex);
        Watch("PkgBundleMgr::mLoadCount", PkgBundleMgr::mLoadCount);
        Watch("PkgBundleMgr::mForceSyncCount", PkgBundleMgr::mForceSyncCount);
        Watch("PkgBundleMgr::mPostUnloadUnusedAssets", PkgBundleMgr::mPostUnloadUnusedAssets);
        Watch("GameGlobal::FPS", GameGlobal::FPS);
        Watch("GameGlobal::IsEEA", GameGlobal::IsEEA);
        Watch("GameGlobal::NoADS", GameGlobal::NoADS);
        Watch("GameGlobal::TestADS", GameGlobal::TestADS);
        Watch("GameGlobal::SwitchMusic", GameGlobal::SwitchMusic);
        Watch("GameGlobal::OptIP", GameGlobal::OptIP);
        Watch("GameGlobal::IsAppStarted", GameGlobal::IsAppStarted);
        Watch("GameGlobal::IsEnableAtlasAutoUnload", GameGlobal::IsEnableAtlasAutoUnload);
        Watch("LuaToAddonMgr::m_L", LuaToAddonMgr::m_L);
        Watch("HostObjects::weakPush", HostObjects::weakPush);
        WatchReading("the background loading priority", [] { return GetBackgroundLoadingPriority(); });
        WatchReading("the last frame's draw calls", [] { return Graphics::LastFrame().drawCalls; });
    }

    // The names of those that hold what they held before the first run, or of those that do not.
    std::vector<std::string> Names(bool areFresh) const {
        std::vector<std::string> names;
        for (const auto& [name, isFresh] : mWatched) {
            if (isFresh() == areFresh) names.push_back(name);
        }
        return names;
    }

private:
    template <class T>
    void Watch(std::string name, const T& variable) {
        mWatched.emplace_back(std::move(name), [&variable, fresh = variable] { return variable == fresh; });
    }

    template <class Read>
    void WatchReading(std::string name, Read read) {
        mWatched.emplace_back(std::move(name), [read, fresh = read()] { return read() == fresh; });
    }

    std::vector<std::pair<std::string, std::function<bool()>>> mWatched;
};

class RunAgainTest : public PlayTest {
protected:
    RunAgainTest() {
        // The platform tells the scripts that the player is in the consent region.
        std::filesystem::create_directories(mDataDir / "standin");
        Files::Replace(mDataDir / "standin/settings.json", R"({"eea": true})");
    }

    const RunStatics mStatics;  // before the fixture's run
};

// A second run of the engine in one process starts as the first did, whatever the first did. A static that a run
// changes and that starts again at shutdown joins `RunStatics` and is dirtied here, through the game where it can be.
TEST_F(RunAgainTest, EveryStaticOfARunStartsAgainInTheNext) {
    // The board's chance, by its next draw.
    const auto nextChance = [] { return Random(BlockRandom::Generator()).Next(); };
    const std::uint64_t firstChance = nextChance();
    Load(TestLevel({"RRG", "BGG"}));
    Play(0, 1);
    Lua(R"(BlockGlobal.SetHammerItemCount(3) BlockGlobal.SetRayGunItemCount(4) BlockGlobal.SetPinataItemCount(5)
           BlockGlobal.SetYoyoItemCount(6) BlockGlobal.LoadPackage('harbour', 30) BlockGlobal.SetCurrentLevel(7)
           BlockPuzzle.ClickToUsedRecording(true)
           Tolmen.CONST.SetFPS(30) Tolmen.CONST.SetNoADS(1) Tolmen.CONST.SetTestADS(1)
           Tolmen.CONST.SetSwitchMusic(0) Tolmen.CONST.SetOptIP('10.0.0.9')
           FrameUI.PushFrameStack('left')
           for _ = 1, 5 do Tolmen.AppLoad_GetInstance() end)");
    // No start of the game reads the settings: the call is made here, as a start would make it.
    GameGlobal::LoadConfig();
    Lua("Tolmen.Game_SetMusicEnable(false)");
    // A platform's frame rate and resolution, which nothing in the game asks for.
    GameApp::SetFPS(30);
    // Nothing in the game turns it off: it is a switch for the platform's memory.
    GameGlobal::IsEnableAtlasAutoUnload = false;
    ASSERT_TRUE(GameAppLogic::SetResolution(100));
    // The run ends with the unused assets waiting to be unloaded, in the middle of a load of the menu that began
    // while the last one, from a start of its own, had the loads forced through.
    Lua("Tolmen.LoadScene('Menu', false, 7)");
    ASSERT_TRUE(StepUntil([] { return PkgBundleMgr::mForceSync; }));
    Lua("for id in Tables.Each('sound_list') do Tolmen.Game_PlaySound(id) end Tolmen.LoadScene('Menu')");
    ASSERT_EQ(Lua("Tolmen.SceneLoad_IsLoading()"), "true");
    PkgBundleMgr::UnloadUnusedAssets();  // as a fade asks, which the worker does in its next frame

    EXPECT_THAT(mStatics.Names(true), testing::IsEmpty()) << "the run did not change them";
    mEngine.reset();
    EXPECT_THAT(mStatics.Names(false), testing::IsEmpty()) << "they do not start again";

    // Between the runs, the settings go back to an older copy, and an old version's folder turns up.
    const std::string settings = JsonGameConfig::GetInstance().ConfigUri();
    Files::Replace(settings, ReplaceAll(Files::ReadText(settings), "false", "true"));
    std::filesystem::create_directories(mDataDir / "vers/0.9.0.0");

    // The next run has a smaller screen, and knows nothing of the last one's: not its frames, nor its board's
    // cells and their touches.
    mOptions.width = 360;
    mOptions.height = 640;
    PlayTest::SetUp();
    EXPECT_EQ(nextChance(), firstChance);
    EXPECT_EQ(Lua("FrameUI.PopFrameStack(), Tolmen.SceneLoad_IsLoading()"), "nil, false");
    GameGlobal::LoadConfig();
    EXPECT_EQ(Lua("Tolmen.Game_GetMusicEnable()"), "true") << "the settings are read again";
    EXPECT_FALSE(std::filesystem::exists(mDataDir / "vers/0.9.0.0")) << "the tables' load clears the old versions away";
    Load(TestLevel({"RRG", "BGG"}));
    EXPECT_EQ(InstanceCount("SpaceUi_1"), 1) << "each run names its cells from the first";
    Play(0, 1);
    EXPECT_EQ(Picture(), "..G/BGG");
    const int resets = mLog.Count("SetResolution w 360 h 640");
    EXPECT_TRUE(GameAppLogic::SetResolution(100));
    GameAppLogic::ResetResolution();
    EXPECT_EQ(mLog.Count("SetResolution w 360 h 640"), resets + 1) << "to this run's screen";
}

}  // namespace
}  // namespace kw

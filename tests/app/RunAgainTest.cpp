#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/GameApp.h"
#include "app/GameAppLogic.h"
#include "app/GameAppVers.h"
#include "app/debuglink/TcpClient.h"
#include "app/platform/Bills.h"
#include "app/scenes/GameResident.h"
#include "app/scenes/GlueScreen.h"
#include "app/scenes/SceneDataTool.h"
#include "app/scenes/SceneLoadInfo.h"
#include "board/BlockGameSave.h"
#include "board/BlockGlobal.h"
#include "board/BlockRandom.h"
#include "board/blocks/SharedSpriteLibrary.h"
#include "board/managers/LevelManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/Files.h"
#include "engine/core/Random.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/lua/HostObjects.h"
#include "engine/package/BackgroundRead.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/DrawCall.h"
#include "foundation/GameGlobal.h"
#include "foundation/JsonGameConfig.h"
#include "playscene/BoardUiPuzzle.h"
#include "playscene/hud/ZumiAnimatorController.h"
#include "playscene/views/BlockSpaceUi.h"
#include "resources/PkgBundleMgr.h"
#include "resources/caches/AssetPoolSprite.h"
#include "resources/tables/TidyAutoNamed.h"
#include "scriptui/motion/TweenExtension.h"
#include "support/PlayTest.h"
#include "support/TestPackages.h"

namespace kw {
namespace {

// Statics that start again at `Engine::ShuttingDown()`, each as it is before the first run; the tests below dirty each
// through the game. `PkgBundleMgr::mForceSync` and `mAssetBundlesLoaded` are not here, as a run clears them itself
// before it can end, nor `GameGlobal::IsAppExit`, which only the end sets: `GameTest.TheQuitKeysOnlyTellTheScripts`
// sees it.
class RunStatics {
public:
    static RunStatics OfTheBoardAndScenes() {
        RunStatics statics;
        statics.Watch("BoardUiPuzzle::HandClickedTutorUsed", BoardUiPuzzle::HandClickedTutorUsed);
        statics.Watch("BlockGlobal::HammerItemCount", BlockGlobal::HammerItemCount);
        statics.Watch("BlockGlobal::RayGunItemCount", BlockGlobal::RayGunItemCount);
        statics.Watch("BlockGlobal::PinataItemCount", BlockGlobal::PinataItemCount);
        statics.Watch("BlockGlobal::YoyoItemCount", BlockGlobal::YoyoItemCount);
        statics.Watch("BlockGlobal::CurrentLevelNo", BlockGlobal::CurrentLevelNo);
        statics.Watch("BlockGlobal::mPackageName", BlockGlobal::mPackageName);
        statics.Watch("BlockGlobal::CountOfPackage", BlockGlobal::CountOfPackage);
        statics.Watch("LevelManager::mLastestUserTouchDateTime", LevelManager::mLastestUserTouchDateTime);
        statics.Watch("GameApp::mSaveFPS", GameApp::mSaveFPS);
        statics.WatchReading("SceneDataTool::mInfo",
                             [] { return std::pair(SceneDataTool::mInfo.GUI, SceneDataTool::mInfo.GameNode); });
        statics.Watch("SceneDataTool::mNameId", SceneDataTool::mNameId);
        statics.Watch("SceneDataTool::mTickStart", SceneDataTool::mTickStart);
        statics.Watch("GlueScreen::glue_conf_s", GlueScreen::glue_conf_s);
        statics.Watch("GameResident::WORDART_1002", GameResident::WORDART_1002);
        statics.Watch("GameResident::WORDART_2002", GameResident::WORDART_2002);
        statics.Watch("GameResident::WORDART_TTF_JP", GameResident::WORDART_TTF_JP);
        statics.Watch("GameResident::WORDART_TTF_US", GameResident::WORDART_TTF_US);
        statics.Watch("GameResident::WORDART_TTF_ZH", GameResident::WORDART_TTF_ZH);
        statics.Watch("GameResident::OUTLINE8WHITE", GameResident::OUTLINE8WHITE);
        statics.Watch("GameResident::OUTLINE8BROWN", GameResident::OUTLINE8BROWN);
        statics.Watch("GameResident::OUTLINE8GREEN", GameResident::OUTLINE8GREEN);
        statics.Watch("GameResident::OUTLINE8BLUE", GameResident::OUTLINE8BLUE);
        statics.Watch("GameResident::OUTLINE8YELLOW", GameResident::OUTLINE8YELLOW);
        statics.Watch("GameResident::SpriteAOController", GameResident::SpriteAOController);
        statics.Watch("DrawCall::drawIndex", DrawCall::drawIndex);
        statics.Watch("PkgBundleMgr::mLoadCount", PkgBundleMgr::mLoadCount);
        statics.Watch("PkgBundleMgr::mForceSyncCount", PkgBundleMgr::mForceSyncCount);
        statics.Watch("PkgBundleMgr::mPostUnloadUnusedAssets", PkgBundleMgr::mPostUnloadUnusedAssets);
        statics.Watch("GameGlobal::FPS", GameGlobal::FPS);
        statics.Watch("GameGlobal::IsEEA", GameGlobal::IsEEA);
        statics.Watch("GameGlobal::NoADS", GameGlobal::NoADS);
        statics.Watch("GameGlobal::TestADS", GameGlobal::TestADS);
        statics.Watch("GameGlobal::SwitchMusic", GameGlobal::SwitchMusic);
        statics.Watch("GameGlobal::OptIP", GameGlobal::OptIP);
        statics.Watch("GameGlobal::IsAppStarted", GameGlobal::IsAppStarted);
        statics.Watch("GameGlobal::IsEnableAtlasAutoUnload", GameGlobal::IsEnableAtlasAutoUnload);
        statics.Watch("LuaToAddonMgr::m_L", LuaToAddonMgr::m_L);
        statics.Watch("HostObjects::weakPush", HostObjects::weakPush);
        statics.WatchReading("the background loading priority", [] { return GetBackgroundLoadingPriority(); });
        statics.WatchReading("the last frame's draw calls", [] { return Graphics::LastFrame().drawCalls; });
        return statics;
    }

    static RunStatics OfTheServices() {
        RunStatics statics;
        statics.WatchReading("SceneLoadInfo::mScene0", [] { return SceneLoadInfo::HasScene(); });
        statics.WatchReading("the update configuration", [] { return GameAppVers::HasRouteCfg(); });
        statics.WatchReading("the update's texts", [] { return GameAppVers::GetLocaleText("update.CHECKING"); });
        statics.WatchReading("the update's script", [] { return GameAppVers::UpdateScript(); });
        statics.WatchReading("the download limits", [] {
            const auto limits = GameAppVers::GetDownloadLimits();
            return std::pair(limits.connect, limits.silence);
        });
        return statics;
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
    RunStatics() = default;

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

    // Before the fixture's run.
    const RunStatics mStatics = RunStatics::OfTheBoardAndScenes();
    const RunStatics mServices = RunStatics::OfTheServices();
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

// What a run's services keep of it: what they read once in a run (the update configuration, the save, the debugging
// tool's file, the tables, the names of players, the cubes' sprites), and its toys, tweens, mascot, network handles and
// unbilled purchases.
TEST_F(RunAgainTest, WhatARunsServicesKeptOfItStartsAgainInTheNext) {
    // The name that a tween gives the first object that it moves, asked for as each tween asks for it.
    const auto firstTweenId = [] {
        const Ref<SceneObject> object = SceneObject::Create("Tweened");
        const std::string id = StringIdForTweenerComponent::IdOf(*object);
        object->Destroy();
        return id;
    };
    const std::string tweenId = firstTweenId();
    // The mascot's whims, from the first level of a run, drawn as each `BeIdle` of its clips draws one.
    const auto idleVariants = [this] {
        Load(TestLevel({"RRG", "BGG"}));
        ZumiAnimatorController& mascot = *BoardUiPuzzle::main->mCurrentZumiController;
        const Animator& animator = *mascot.Owner().GetComponentInChildren<Animator>();
        std::string variants;
        for (int idle = 0; idle < 24; ++idle) {
            mascot.ResetToIdle();
            variants += std::to_string(animator.GetInteger("IDLE_STATE"));
        }
        return variants;
    };
    const std::string firstIdles = idleVariants();
    const std::string tables =
        Lua("local pages, _, n = Tolmen.MB.Load('mb/json/lvlpath_list') return n, tostring(pages.path[1])");
    const std::string playerName = TidyAutoNamed::Get1(true);
    // The menu, as the first scene of the run, reads the save; which then goes back to an older copy between the runs.
    const auto openMenu = [this] {
        Lua("Tolmen.LoadScene('Menu')");
        return StepUntil([] { return SceneLoadInfo::HasScene(); }) &&
               StepUntil([] { return Lua("Tolmen.SceneLoad_IsLoading()") == "false"; });
    };
    ASSERT_TRUE(openMenu());
    Lua(R"(LocalSave.SetGameSaveToJson('{"coins": 1}'))");
    BlockGameSave::GetInstance().AwaitWrites();
    std::vector<std::pair<std::string, std::string>> olderSave;
    for (const std::string& file :
         {BlockGameSave::GetInstance().ConfigUri(), BlockGameSave::GetInstance().ConfigTmpUri()}) {
        olderSave.emplace_back(file, Files::ReadText(file));
    }
    Lua(R"(LocalSave.SetGameSaveToJson('{"coins": 7}'))");
    // A downloaded configuration with limits and a script of its own, as a start reads it.
    Files::Replace(mDataDir / "update/vers-config.welm3",
                   test::SignedForGame(test::PackageBytes(
                       {{"update/clicfg", R"({"Pro": {"version": ""}, "Timeouts": {"connect": 0.5, "silence": 0.5}})"},
                        {"update/updateScript", "return 1"}})));
    ASSERT_TRUE(GameAppVers::LoadConfig());
    // A request that waits, and one that is stopped before it is sent.
    Lua(R"(Tolmen.NetStopWWWRequest(Tolmen.NetWWWRequest('127.0.0.1:1', '', function() end, function() end))
           Tolmen.NetWWWRequest('127.0.0.1:1', '', function() end, function() end))");
    // A purchase whose bill cannot be written, which waits for the scripts to hear of it, as the platform's store hands
    // it over.
    std::filesystem::create_directories(mDataDir / "bill/order-9");
    Bills::AddBill("11007 order-9 7 receipt");
    EXPECT_EQ(mLog.TakeErrors("cannot write a bill"), 1);
    std::filesystem::remove(mDataDir / "bill/order-9");
    // A toy rescued.
    const auto rescueFrames = [this] {
        Load(TestLevel({"RRG", "1GG"}));
        const int start = Time::Frame();
        return StepUntil([] { return !ItemAt(0, 0); }) ? Time::Frame() - start : -1;
    };
    const int firstRescue = rescueFrames();
    // And the menu on its way.
    Lua("Tolmen.LoadScene('Menu')");
    ASSERT_TRUE(StepUntil([] { return SceneLoadInfo::HasScene(); }));

    EXPECT_THAT(mServices.Names(true), testing::IsEmpty()) << "the run did not change them";
    mEngine.reset();
    EXPECT_THAT(mServices.Names(false), testing::IsEmpty()) << "they do not start again";

    // Between the runs, the downloaded configuration is gone, the save goes back to its older copy, the debugging tool
    // is pointed at no address, and the names of players have changed.
    std::filesystem::remove(mDataDir / "update/vers-config.welm3");
    for (const auto& [file, text] : olderSave) Files::Replace(file, text);
    std::filesystem::create_directories(mDataDir / "gh");
    Files::Replace(mDataDir / "gh/GMTool.json", R"({"server_ip": "nowhere"})");
    WriteOverride("mb/en/player_name.txt", "title\n0\n1\n2\n3\n4\n5\n6");

    PlayTest::SetUp();
    EXPECT_EQ(firstTweenId(), tweenId) << "each run draws its tweens' names from the first";
    EXPECT_EQ(idleVariants(), firstIdles) << "and its mascot's whims";
    EXPECT_NE(GameAppVers::UpdateScript(), "return 1") << "the shipped configuration's";
    EXPECT_EQ(Lua("Tolmen.NetWWWRequest('127.0.0.1:1', '', function() end, function() end)"), "0");
    EXPECT_EQ(mLog.TakeErrors("GMTool server_ip is no IPv4 address : nowhere"), 1) << "the tool's file is read again";
    EXPECT_EQ(Lua("local pages, _, n = Tolmen.MB.Load('mb/json/lvlpath_list') return n, tostring(pages.path[1])"),
              tables);
    EXPECT_NE(TidyAutoNamed::Get1(true), playerName) << "the names are read again";
    EXPECT_EQ(TidyAutoNamed::Get1(true), "0.2");
    {
        // A cube of its own, filled as each cube on a board fills itself.
        const Ref<SceneObject> cube = SceneObject::Create("Cube");
        SpriteRenderer& renderer = cube->AddComponent<SpriteRenderer>();
        SharedSpriteLibrary::FillSolidColorBlock(renderer, MatchColorType::Red);
        ASSERT_NE(renderer.GetSprite(), nullptr);
        EXPECT_EQ(renderer.GetSprite(), AssetPoolSprite::GetSprite("BlocksCube", "Blocks-Cube-Red-0"))
            << "the cubes show this run's sprites";
        cube->Destroy();
    }
    Bills::CheckBill();
    EXPECT_EQ(EventCount("IAP_RST_RESTORE"), 0) << "the last run's purchase is not this one's";
    ASSERT_TRUE(openMenu());
    EXPECT_EQ(BlockGameSave::GetInstance().mBlockGameSave, R"({"coins": 1})") << "the save is read again";
    EXPECT_EQ(rescueFrames(), firstRescue) << "the first toy of a run waits for none of the last run's";
}

}  // namespace
}  // namespace kw

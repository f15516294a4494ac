/*
 * Drives scene switches and the saving of progress in a booted game, mostly through the Lua
 * functions that its scripts call. A test starts a load, steps frames until the loader rests, then
 * checks the events heard, the roots in the scene and the errors taken from the log. The script
 * table of heard events is shared by all loads of a test and emptied on reading, so a test reads
 * it once to drop what it does not judge. The save tests run on the same booted fixture and make
 * file replacement fail at chosen points, or damage one of the two copies, to see which progress
 * survives.
 */
#include "app/scenes/SceneLoad.h"

#include <sys/resource.h>

#include <algorithm>
#include <csignal>

#include "app/GameApp.h"
#include "app/GameAppVers.h"
#include "board/BlockGameSave.h"
#include "engine/core/Files.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "foundation/AudioSourceMgr.h"
#include "foundation/BrulUI2DParent.h"
#include "foundation/Encrypt.h"
#include "resources/PkgBundleMgr.h"
#include "resources/loading/AssetIndex.h"
#include "support/Pixels.h"
#include "support/ScreensTest.h"
#include "support/VirtualDisplay.h"

namespace kw {
namespace {

// Boots the game before the test body and listens to the three scene events from then on, so what
// was sent during the boot is not in the record.
class SceneLoadTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        Boot();
        Lua(R"(heard = {}
               for _, name in ipairs({"SCENE_UNLOAD", "SCENE_ACCOUNT_LOGIN", "SCENE_LOAD_FINISHED"}) do
                   Events.On(name, function(scene) table.insert(heard, name:sub(7) .. " " .. (scene or "-")) end)
               end)");
    }

    // The arguments are Lua source, so a scene name needs its own quotes: "'Play', true" becomes
    // Tolmen.LoadScene('Play', true).
    void Load(std::string_view arguments) {
        Lua(fmt::format("Tolmen.LoadScene({})", arguments));
        AwaitRest();
    }

    // Checks after each load that what loading changes is put back: frame rate, forced sync, the
    // unsafe mark and the fade. The ASSERT leaves only this helper, so after a load that never
    // ends the calling test still goes on.
    void AwaitRest() {
        ASSERT_TRUE(StepUntil([] { return !SceneLoad::GetIsLoading(); }));
        // Loading ends while the screen is still covered; these seconds let the fade lift before
        // its alpha is compared with 0.
        StepSeconds(1.5);
        EXPECT_EQ(Time::TargetFrameRate(), GameApp::mSaveFPS);
        EXPECT_FALSE(PkgBundleMgr::mForceSync);
        EXPECT_FALSE(SceneLoad::GetIsAssetUnsafe());
        EXPECT_EQ(FadeAlpha(), 0);
    }

    // Since it was last asked.
    static std::string Heard() { return Lua("local text = table.concat(heard, '; ') heard = {} return text"); }

    // Counts instead of finding, so that a root left over from the old scene shows as 2.
    static auto RootsNamed(std::string_view name) {
        return std::ranges::count(Scene::Roots(), name, &SceneObject::Name);
    }
};

TEST_F(SceneLoadTest, ASwitchFadesStopsAllAudioAndReplacesTheRoots) {
    Load("'Menu'");
    // The first load after the boot sends no SCENE_UNLOAD. The dash stands for an event that came
    // without a scene name.
    EXPECT_EQ(Heard(), "ACCOUNT_LOGIN -; LOAD_FINISHED Menu");
    // The reference turns false once its object is destroyed, which is how the wait below sees
    // that the old scene is gone.
    const Ref<SceneObject> oldRoot = Scene::Find("/GUI");
    const auto music = Eval<AudioSourceMgr::PlayId>("Tolmen.Game_PlayMusic(1, true)");
    ASSERT_NE(AudioSourceMgr::GetMusic(music), nullptr);

    Lua("Tolmen.LoadScene('Play', true)");
    EXPECT_EQ(Lua("Tolmen.SceneLoad_IsLoading(), Tolmen.SceneLoad_GetProgress()"), "true, 0");
    EXPECT_EQ(Time::TargetFrameRate(), Time::kUncapped);
    Step(9);
    // Nine frames make half the fade, about 0.056 a frame, so the tolerance allows for one frame
    // more or less.
    EXPECT_NEAR(FadeAlpha(), 0.5f, 0.06f);
    ASSERT_TRUE(StepUntil([&] { return !oldRoot; }));
    EXPECT_EQ(AudioSourceMgr::GetMusic(music), nullptr);

    // From the end of the old root to the end of the load, progress may stand still but not fall,
    // and the cover stays opaque.
    for (float last = 0; SceneLoad::GetIsLoading(); Step()) {
        EXPECT_LE(last, SceneLoad::progress());
        last = SceneLoad::progress();
        EXPECT_EQ(FadeAlpha(), 1);
    }
    EXPECT_EQ(SceneLoad::progress(), 1);
    // The load is over, but the new scene is not shown yet: only the frames in AwaitRest uncover
    // it.
    EXPECT_THAT(Screenshot().At(100, 100), IsColor(0x000000));
    AwaitRest();
    // SCENE_UNLOAD carries the name of the scene that is coming, not of the one that is left.
    EXPECT_EQ(Heard(), "UNLOAD Play; ACCOUNT_LOGIN -; LOAD_FINISHED Play");
    EXPECT_EQ(RootsNamed("GUI"), 1);
    EXPECT_EQ(RootsNamed("GameNode"), 0);
}

TEST_F(SceneLoadTest, ALoadCanBeInterruptedInAnyFrame) {
    Load("'Menu'");
    bool hadFinished = false;
    // Interrupts after 0, 14 and 28 frames, then after 29, 30 and so on, one frame later each
    // round, until a round in which the first load finishes by itself.
    for (int frames = 0; !hadFinished; frames += frames < 28 ? 14 : 1) {
        SCOPED_TRACE(frames);
        Lua("Tolmen.LoadScene('Play', true)");
        Step(frames);
        hadFinished = !SceneLoad::GetIsLoading();
        // Drops what the interrupted load has sent, so that the checks below see only what follows
        // the second call.
        Heard();
        Load(frames % 2 ? "'Menu', true" : "'Menu'");

        const std::string heard = Heard();
        EXPECT_TRUE(heard.ends_with("ACCOUNT_LOGIN -; LOAD_FINISHED Menu")) << heard;
        // First and last match are the same place only if there is one: the interrupted load must
        // not report its end later.
        EXPECT_EQ(heard.find("LOAD_FINISHED"), heard.rfind("LOAD_FINISHED")) << heard;
        EXPECT_EQ(RootsNamed("GUI"), 1);
    }
}

TEST_F(SceneLoadTest, AHandlerMayStartAnotherLoad) {
    Load("'Menu'");
    for (const char* event : {"SCENE_UNLOAD", "SCENE_ACCOUNT_LOGIN", "SCENE_LOAD_FINISHED"}) {
        SCOPED_TRACE(event);
        SetGlobal("event", event);
        // The flag lets a handler start one load only. Without it, the load of Loading would send
        // the same event and start itself again without end. Handlers of earlier rounds stay
        // subscribed, but do nothing more.
        Lua(R"(local done
               Events.On(event, function() if not done then done = true Tolmen.LoadScene('Loading') end end))");
        Load("'Play', true");
        EXPECT_TRUE(Heard().ends_with("LOAD_FINISHED Loading"));
        EXPECT_EQ(RootsNamed("GUI"), 1);
    }
}

TEST_F(SceneLoadTest, AnUnreadableIndexOnlyEndsTheLoadBeforeIt) {
    WriteOverride("ScenesList/Torn/index.json", R"({"GUI": )");
    WriteOverride("ScenesList/List/index.json", "[]");
    Load("'Menu'");
    Heard();
    for (const char* scene : {"'Torn'", "'List'", "'Missing'"}) {
        Lua("Tolmen.LoadScene('Play', true)");
        // Play is under way by now but has not yet given up the old roots, so Menu's GUI is the
        // one counted at the end.
        Step(20);
        Load(scene);
    }
    EXPECT_EQ(mLog.TakeErrors("Bad scene json file ScenesList/Torn/index : "), 1);
    // None of the six loads came as far as an event, neither the three of Play that were cut short
    // nor the three without a usable index.
    EXPECT_EQ(Heard(), "");
    EXPECT_EQ(RootsNamed("GUI"), 1);
}

// Read as it stands, each would leave the screen loading for good.
TEST_F(SceneLoadTest, AnIndexThatNamesNoSceneGivesWayToTheArchivesOwn) {
    Load("'Menu'");
    Heard();
    // The fifth text names roots but lists no file under them, which counts as naming no scene.
    for (const char* text :
         {"", "[]", "{}", "null", R"({"GUI": {"files": []}, "GameNode": {}, "Other": {}})", R"({"GUI": )"}) {
        WriteOverride("ScenesList/Play/index.json", text);
        Load("'Play'");
        EXPECT_EQ(mLog.TakeErrors("The scene list ScenesList/Play/index.json names no scene, and the app archive's is "
                                  "used instead"),
                  1)
            << text;
        EXPECT_EQ(Heard(), "UNLOAD Play; ACCOUNT_LOGIN -; LOAD_FINISHED Play") << text;
        // This object can only come from the archive's list, since none of the texts names it.
        EXPECT_NE(Scene::Find("/GUI/Root/Backstage.glue"), nullptr) << text;
        Load("'Menu'");
        Heard();
    }
    // Only the text that breaks off is reported as bad JSON; the empty one is not.
    EXPECT_EQ(mLog.TakeErrors("Bad scene json file ScenesList/Play/index : "), 1);
}

TEST_F(SceneLoadTest, AnUnnamedRootKeepsItsListAndMissingAssetsAreSkipped) {
    // One listed file is enough for this index to be used, even though that file does not exist.
    WriteOverride("ScenesList/Play/index.json", R"({"GameNode": {"files": ["Gone"]}, "Other": 1})");
    Load("'Play'");
    EXPECT_EQ(mLog.TakeErrors("SceneLoad ScenesList/Play : failed load async asset ScenesList/Play/independent/Gone"),
              1);
    EXPECT_EQ(RootsNamed("GameNode"), 1);
    EXPECT_EQ(RootsNamed("GUI"), 0);

    // More than can be in flight at once, and one of them twice.
    Lua("for n = 0, 50 do Tolmen.SceneLoad_Preload('nowhere/' .. n % 50) end");
    Load("'Menu'");
    // The script asks 51 times for 50 names, as 50 % 50 is 0 again; the doubled name is tried and
    // reported once.
    EXPECT_EQ(mLog.TakeErrors("failed load async asset nowhere/"), 50);
    Load("'Play'");
    // The load of Menu has used up the preload list, so the next load does not try those names
    // again.
    EXPECT_EQ(mLog.TakeErrors("failed load async asset nowhere/"), 0);
    // The index of Play still names no GUI, but now that root keeps the list which Menu gave it.
    // At the first load above there was none to keep.
    EXPECT_NE(Scene::Find("/GUI/Root/Backstage.glue"), nullptr);
    for (const char* missing : {"nowhere/", "independent/Gone"}) mLog.TakeErrors(missing);
}

TEST_F(SceneLoadTest, FortyLoadsAreInFlightAtMostAndTheNextWaitsForTheOldest) {
    // Forty levels and the three menus below make 43 files, three more than may be in flight.
    constexpr int kLevels[] = {1,  2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12, 13, 14,
                               15, 16,  17,  18,  19,  20,  31,  41,  42,  51,  61,  62, 71, 91,
                               92, 111, 131, 132, 151, 171, 221, 222, 251, 281, 351, 352};
    Load("'Menu'");
    std::vector<std::string> files;
    for (const int level : kLevels) files.push_back(fmt::format("zumi-package/zumi_{:04}", level));
    for (const char* menu : {"quit", "title", "toast"}) files.push_back(fmt::format("lua/src/menus/{}", menu));
    for (const std::string& file : files) Lua(fmt::format("Tolmen.SceneLoad_Preload('{}')", file));

    // They are posted in order, so the loads in flight are those from the oldest one to the newest.
    Lua("Tolmen.LoadScene('Play')");
    std::ptrdiff_t most = 0, widest = 0;
    while (SceneLoad::GetIsLoading()) {
        Step();
        const auto oldest = std::ranges::find_if(files, &PkgBundleMgr::CheckAsyncRequest);
        const auto newest = std::ranges::find_if(files.rbegin(), files.rend(), &PkgBundleMgr::CheckAsyncRequest);
        most = std::max(most, std::ranges::count_if(files, &PkgBundleMgr::CheckAsyncRequest));
        // The base of a reverse iterator is one past its element, so the difference counts both
        // ends. With nothing in flight it is -43, which the maximum ignores.
        widest = std::max(widest, newest.base() - oldest);
    }
    EXPECT_EQ(most, 40);
    // Refilling any free slot would give more: with files 0 to 39 in flight and file 5 done,
    // posting file 40 before file 0 ends would span 41.
    EXPECT_EQ(widest, 40);
    AwaitRest();
    // Texts come as data, which the scene keeps no more than it keeps the missing.
    for (const char* text : {"zumi-package/", "lua/src/menus/"}) mLog.TakeErrors(text);
}

// Frames of the real clock, whose ticks move while a frame works.
class WindowedSceneLoadTest : public SceneLoadTest {
protected:
    // The options must be set here, because SetUp already boots the game with them.
    WindowedSceneLoadTest() { mOptions.headless = false; }

    VirtualDisplay mDisplay;
};

TEST_F(WindowedSceneLoadTest, TheAssetsTakeAboutFiftyMillisecondsOfEachFrame) {
    Load("'Menu'");
    // Bundles load at once when boosted, so only the budget spreads them over frames.
    for (const auto& [name, entry] : AssetIndex::Get().Entries()) {
        // Leaves out what is not a bundle and what already has its asset, as neither would add
        // bundle loading to the measured time.
        if (entry.mFileType != Welm3FileType::AssetBundle || entry.GetValidAsset()) continue;
        Lua(fmt::format("Tolmen.SceneLoad_Preload('{}')", name));
    }

    Lua("Tolmen.LoadScene('Play')");
    // The stretch of progress that is measured. A frame counts by the progress it ends with, so
    // the one that reaches 0.9 is still included.
    constexpr float kAssetsBegin = 0.03f, kAssetsEnd = 0.9f;
    int frames = 0;
    double milliseconds = 0;
    for (float progress = 0; progress < kAssetsEnd;) {
        const double start = Time::RealNow();
        Step();
        progress = SceneLoad::progress();
        if (progress <= kAssetsBegin) continue;
        ++frames;
        milliseconds += (Time::RealNow() - start) * 1000;
    }
    AwaitRest();
    if (milliseconds < 100) GTEST_SKIP() << "the assets took only " << milliseconds << " ms";
    // The mean frame must stay below 100 ms, twice the budget, which leaves room for an asset that
    // overruns it. For 1000 ms of work that means at least 11 frames.
    EXPECT_GT(frames, milliseconds / 100) << milliseconds << " ms";
}

TEST_F(SceneLoadTest, AnotherStartModeOpensNoRootFrameAndUnloadingAllEndsTheScene) {
    Load("'Menu', false, 7");
    Load("'Menu', false, 'no number'");
    EXPECT_FALSE(IsOpen("Backstage.glue"));
    EXPECT_TRUE(BrulUI2DParent::ParentCamera);

    // Unloading runs as a routine of the app, so it needs frames to get through.
    GameApp::mInstance->StartRoutine(GameAppVers::UnloadAll());
    Step(5);
    EXPECT_EQ(RootsNamed("GUI"), 0);
    EXPECT_FALSE(BrulUI2DParent::ParentCanvas);
}

TEST_F(SceneLoadTest, AScriptsFadeHoldsForItsDelayAndOutlivesAnOlderOne) {
    Lua("Tolmen.CameraFade_StartAlphaFade(0.8, 0, 0.5, function() faded = true end)");
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(FadeAlpha(), 0.8f);
    Lua("Tolmen.CameraFade_StartAlphaFade(0, 1, 0)");
    // This is 0.65 s after the first fade began and 0.3 s is when the second took over. The older
    // callback is still due, comes by 0.75 s, and leaves the newer alpha alone.
    StepSeconds(0.35);
    EXPECT_EQ(Lua("faded"), "nil");
    StepSeconds(0.1);
    EXPECT_EQ(Lua("faded"), "true");
    EXPECT_EQ(FadeAlpha(), 1);
}

TEST_F(SceneLoadTest, TheResidentFontsAreThereByName) {
    for (const char* name : {"1002", "2002", "TTF-JP", "TTF-US", "TTF-ZH", "other"}) {
        const bool isThere = Eval<bool>(fmt::format("Tolmen.Check(GameResident.GetBookFont('WORDART-{}'))", name));
        // The unknown name proves that the check can fail. The string_view makes this a comparison
        // of text, not of pointers.
        EXPECT_EQ(isThere, name != std::string_view("other")) << name;
    }
}

using LocalSaveTest = SceneLoadTest;

TEST_F(LocalSaveTest, TheFirstSceneReadsTheSaveAndScriptsRewriteBothFiles) {
    // The game has booted already, yet the save is not read before the first scene loads, as the
    // next two checks show.
    WriteProfile("año 1");
    EXPECT_EQ(Lua("LocalSave.GetBlockGameSave()"), "false");
    EXPECT_EQ(Lua("LocalSave.GetUpLoadStream()"), R"({"LevelSave":""})");
    Load("'Menu'");
    EXPECT_EQ(Lua("LocalSave.GetBlockGameSave()"), "true, año 1");
    // The host keeps any text; only the scripts want theirs to be JSON.
    EXPECT_EQ(mLog.TakeErrors("the saved profile cannot be read"), 1);

    // Every kind byte, among them digits, braces and blanks.
    const BlockGameSave files;
    for (int round = 0; round < 300; ++round) {
        const std::string text = std::to_string(round);
        Lua("LocalSave.SetGameSaveToJson('" + text + "')");
        ASSERT_EQ(SavedProfile(), text);
    }
    EXPECT_EQ(Files::ReadText(files.ConfigUri()), Files::ReadText(files.ConfigTmpUri()));
    // The key does not appear in plain text, so the record on disk is scrambled.
    EXPECT_EQ(Files::ReadText(files.ConfigUri()).find("LevelSave"), std::string::npos);
}

TEST_F(LocalSaveTest, AnInterruptedSaveLeavesTheOldProgressOrTheNew) {
    bool wasInterrupted = true;
    bool wasNew = false;
    for (int failing = 0; wasInterrupted; ++failing) {
        WriteProfile("old");
        // The counter lives in the probe, so round 0 fails the first replacement, round 1 the
        // second, and so on. The loop ends with the first round that has fewer replacements than
        // that.
        Files::SetReplaceProbe([calls = 0, failing]() mutable {
            if (calls++ == failing) throw std::runtime_error("power cut");
        });
        Lua("LocalSave.SetGameSaveToJson('new')");
        // The write may go on after the script call returns, so the probe has to stay until it is
        // done.
        BlockGameSave::GetInstance().AwaitWrites();
        Files::SetReplaceProbe(nullptr);
        wasInterrupted = mLog.TakeErrors("BlockGameSave error : ") > 0;

        const std::string saved = SavedProfile();
        // Once a later interruption leaves the new progress, no interruption after that point may
        // bring back the old.
        EXPECT_TRUE(saved == "new" || (saved == "old" && !wasNew)) << failing << ": " << saved;
        wasNew = saved == "new";
    }
    EXPECT_TRUE(wasNew);
}

TEST_F(LocalSaveTest, AFullDiskIsReportedAndTheLastGoodSaveStays) {
    WriteProfile("old");
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    // Only the soft limit is lowered. An unprivileged process could not raise the hard one again.
    const rlimit tiny{5, usual.rlim_max};
    // Writing past the limit raises this signal, which would end the process; ignored, it lets the
    // write fail with an error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tiny);
    Lua("LocalSave.SetGameSaveToJson('new')");
    BlockGameSave::GetInstance().AwaitWrites();
    setrlimit(RLIMIT_FSIZE, &usual);

    EXPECT_EQ(mLog.TakeErrors("BlockGameSave error : "), 1);
    EXPECT_EQ(SavedProfile(), "old");
    // The progress that failed to reach the disk is still held in memory, so a second try can save
    // it.
    EXPECT_TRUE(BlockGameSave::GetInstance().EnsureSaved());
    EXPECT_EQ(SavedProfile(), "new");
}

// The game's record ends with the process, after the last frame that could have reported.
TEST_F(LocalSaveTest, ARecordThatEndsReportsItsLastFailedSave) {
    Files::SetReplaceProbe([] { throw std::runtime_error("power cut"); });
    {
        // The inner block destroys the record while the probe still makes replacements fail, so
        // its last write cannot succeed unnoticed.
        BlockGameSave ending;
        ending.mBlockGameSave = "new";
        ending.Flush();
    }
    Files::SetReplaceProbe(nullptr);
    EXPECT_EQ(mLog.TakeErrors("BlockGameSave error : "), 1);
}

TEST_F(LocalSaveTest, OneDamagedFileCostsNothing) {
    const BlockGameSave files;
    for (const std::string& file : {files.ConfigTmpUri(), files.ConfigUri()}) {
        // Writes both copies anew, so that the damage left in the first file does not meet that of
        // the second.
        WriteProfile("kept");
        const std::string whole = Files::ReadText(file);
        for (const std::string& damaged : {std::string(), whole.substr(0, 9), std::string("7"), std::string(30, '\0'),
                                           std::string(R"({"LevelSave": 5})"), std::string(R"({"LevelSave": null})"),
                                           std::string(R"({"LlSave": "lost"})")}) {
            Files::Replace(file, damaged);
            EXPECT_EQ(SavedProfile(), "kept") << damaged;
        }
    }
    // Both files are read, so that damage to either is reported.
    EXPECT_EQ(mLog.Count(fmt::format("DecryptString Error the text of {} is not UTF-8.", files.ConfigUri())),
              mLog.Count(fmt::format("its text is not UTF-8 ({})", files.ConfigUri())));
    EXPECT_GT(mLog.Count("its text is not UTF-8"), 0) << "the reason is given";
    EXPECT_EQ(mLog.TakeErrors("DecryptString Error"), mLog.Count("its text is not UTF-8"));
    EXPECT_EQ(mLog.Count(fmt::format("({})", files.ConfigUri())), 4) << "the error names the file";
    // Of the seven texts four cannot be read and three are read but hold no progress, which for
    // two files makes 8 errors here and 6 in the next line.
    EXPECT_EQ(mLog.TakeErrors("ReadJson error : "), 8);
    EXPECT_EQ(mLog.TakeErrors("BlockGameSave error : "), 6);
    EXPECT_EQ(mLog.Count(files.ConfigTmpUri() + " holds no progress"), 3);
    EXPECT_EQ(mLog.Count(files.ConfigUri() + " holds no progress"), 3);

    WriteProfile("older");
    // A record in plain JSON is read as well, and this copy goes before the other, which still
    // holds "older".
    Files::Replace(files.ConfigTmpUri(), R"({"LevelSave": "by hand"})");
    EXPECT_EQ(SavedProfile(), "by hand");
}

// However long the damaged value, the line that tells it keeps the file and the reason.
TEST_F(LocalSaveTest, ALongDamagedValueIsCutInTheLineThatNamesItsFile) {
    const BlockGameSave files;
    WriteProfile("kept");
    Files::Replace(files.ConfigTmpUri(),
                   Encrypt::EncryptString(R"({"LevelSave": ")" + std::string(20'000, 'x') + "\x01"));
    EXPECT_EQ(SavedProfile(), "kept");
    // The text before the value takes 15 columns and the x's 20,000 more, so the raw control
    // character, which JSON forbids in a string, stands in column 20016.
    EXPECT_EQ(mLog.Count("parse error at line 1, column 20016: syntax error while parsing value - invalid string"), 1);
    EXPECT_EQ(mLog.TakeErrors(fmt::format("xxx…(20,250 characters) ({})", files.ConfigTmpUri())), 1);
}

TEST_F(LocalSaveTest, ASyncedStreamIsTakenOnlyWhenSoundAndIsNotSaved) {
    Lua("LocalSave.SetGameSaveToJson('mine')");
    // The first result is that of the sync; the other two come from GetBlockGameSave. An object
    // without progress is accepted but changes nothing.
    for (const auto& [json, result] : {std::pair{"{", "false, true, mine"},
                                       {"[1]", "false, true, mine"},
                                       {R"({"LevelSave": 5})", "false, true, mine"},
                                       {"{}", "true, true, mine"},
                                       {R"({"LevelSave": "theirs"})", "true, true, theirs"}}) {
        SetGlobal("json", json);
        EXPECT_EQ(Lua("LocalSave.SyncLoadDataStream(json), LocalSave.GetBlockGameSave()"), result) << json;
    }
    EXPECT_EQ(mLog.TakeErrors("Sync, TussockSave error : "), 1);
    EXPECT_EQ(mLog.TakeErrors("BlockGameSave error : "), 1);
    // The synced progress replaced the one in memory only; the files keep what the script saved.
    EXPECT_EQ(SavedProfile(), "mine");
}

}  // namespace
}  // namespace kw

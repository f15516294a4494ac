/*
 * Tests the script host from both sides: C++ writes script files, boots or steps the game and
 * reads the log, while short Lua snippets drive the registered functions and hand back their
 * results as comma-separated text. The first tests follow a script from the manifest through
 * module loading to calls, tracebacks and objects with a script self. The timer tests then step
 * frames and compare what ticked, and the framework tests compare the registered modules, classes
 * and constants with a table of names. Expected errors are taken from the log by their text and
 * counted, so a message logged twice fails as surely as a missing one.
 */
#include "app/GameApp.h"
#include "foundation/GameGlobal.h"
#include "resources/GameDefine.h"
#include "script/GlobalTimer.h"
#include "script/LuaToVariables.h"
#include "script/binding/LuaRgsHelper.h"
#include "support/GameTest.h"

namespace kw {
namespace {

using testing::HasSubstr;

class AddonTest : public GameTest {};
// Based on BootTest because the overrides must be written before the boot reads them; each test
// calls Boot itself.
class ManifestTest : public BootTest {};
class TimerTest : public GameTest {};
class FrameworkTest : public GameTest {};

// The manifest is read depth first: first, then loop, which leads to second and back to module.
// The return to module is the error, and it ends the reading, so unreached is not read and 'late'
// stays unknown.
TEST_F(ManifestTest, OverridesRunAndAManifestThatIncludesItselfFails) {
    WriteOverride("lua/src/module.json", R"(["lua/src/first", "lua/src/loop", "lua/src/unreached"])");
    WriteOverride("lua/src/first.json", R"({"lua_core": {"files": []}, "appload": {"files": ["lua/src/old"]}})");
    // second comes before the loop closes, so its appload still replaces the one from first, and
    // boot runs in place of old.
    WriteOverride("lua/src/loop.json", R"(["lua/src/second", "lua/src/module"])");
    WriteOverride("lua/src/second.json", R"({"appload": {"files": ["boot"], "visible": true}})");
    WriteOverride("lua/src/unreached.json", R"({"late": {"files": []}})");
    // The file starts with a UTF-8 byte order mark, which the loader has to skip. The literal is
    // split because the f of "function" is a hex digit and would otherwise be read as part of the
    // last escape.
    WriteOverride("boot.bytes",
                  "\xEF\xBB\xBF"
                  "function Load() _G.source = debug.getinfo(1).source end");
    Boot();

    EXPECT_EQ(mLog.TakeErrors("bad addon json file lua/src/module : "), 1);
    // Timer is nil because the lua_core of this manifest has no files.
    EXPECT_EQ(Lua("source, Timer, Tolmen.LoadModule('late')"), "boot.bytes, nil, false");
}

TEST_F(ManifestTest, ABrokenManifestLeavesTheBootWithoutScripts) {
    WriteOverride("lua/src/module.json", "{");
    Boot();

    // One unreadable manifest gives three errors, one for each later step that misses its module,
    // and the boot still returns.
    for (const char* error : {"bad addon json file", "failed load lua_core", "failed get module appload"}) {
        EXPECT_EQ(mLog.TakeErrors(error), 1) << error;
    }
}

TEST_F(AddonTest, BrokenFilesAreLoggedAndTheOthersRunAgainOnRetry) {
    WriteOverride("lua/src/ui/count.bytes", "runs = (runs or 0) + 1");
    WriteOverride("lua/src/ui/syntax.bytes", "end");
    WriteOverride("lua/src/ui/raise.bytes", "error('torn')");
    // Three of the four files fail in different ways: one does not compile, one raises while
    // running and one does not exist. The good one is last, so it runs only if the failures before
    // it do not stop the module.
    LuaToAddonMgr::AddModule("ui.menu",
                             {"lua/src/ui/syntax", "lua/src/ui/raise", "lua/src/ui/none", "lua/src/ui/count"});
    Lua("loaded = {} Tolmen.AddonLoadCallback(function(name) loaded[#loaded + 1] = name end)");

    // The second LoadModule finds the module loaded and does not run its files again, so runs
    // stays 1. The plain global runs is nil, because a file's globals land in the table of its
    // module.
    EXPECT_EQ(Lua("Tolmen.LoadModule('ui.menu'), Tolmen.LoadModule('ui.menu'), ui.menu.runs, runs"),
              "true, true, 1, nil");
    // A retry runs the files once more, which makes runs 2, and reports to the callback again. _M
    // inside a module leads to the module itself.
    EXPECT_EQ(Lua("Tolmen.AddonLoadRetry('ui.menu'), ui.menu._M.runs, unpack(loaded)"), "true, 2, ui.menu, ui.menu");
    // The load and the retry are two passes over the files, so each failure is logged twice; the
    // general message comes two times a pass, four in all.
    EXPECT_EQ(mLog.TakeErrors("LoadBuffer : failed load file ui/syntax.bytes, err :\n"), 2);
    EXPECT_EQ(mLog.TakeErrors("failed call file lua/src/ui/raise in module ui.menu, err :\n"), 2);
    EXPECT_EQ(mLog.TakeErrors("ABLoadRaw : failed open file lua/src/ui/none"), 2);
    EXPECT_EQ(mLog.TakeErrors("[LuaToAdodnMgr] failed load file"), 4);
}

// ping is still running when pong asks for it. Both LoadModule and AddonLoadRetry must then answer
// true without starting ping again, or the two would call each other without end.
TEST_F(AddonTest, AnAddonThatAsksForItselfRunsOnce) {
    AddAddon("ping", "runs = (runs or 0) + 1  Tolmen.LoadModule('pong')");
    AddAddon("pong", "found = Tolmen.LoadModule('ping') and Tolmen.AddonLoadRetry('ping')");
    EXPECT_EQ(Lua("Tolmen.AddonLoadRetry('ping'), ping.runs, pong.found"), "true, 1, true");
}

TEST_F(AddonTest, ANameThatMeetsAnotherValueFailsForGood) {
    AddAddon("taken.inner", "");
    // The module needs a table named taken to hold inner, but finds the number 1 there.
    EXPECT_EQ(Lua("taken = 1 return Tolmen.LoadModule('taken.inner')"), "false");
    // Clearing the global does not help: the failed module stays failed even on a retry. A name
    // that was never added also gives false.
    EXPECT_EQ(Lua("taken = nil return Tolmen.AddonLoadRetry('taken.inner'), Tolmen.AddonLoadRetry('x')"),
              "false, false");
}

TEST_F(AddonTest, CallsLogTheirFailuresAndRestoreTheStack) {
    AddAddon("calls", "function Keep(...) kept = {...} end  function Raise() error('torn') end");
    // The arguments keep their types and order on the way into the script: a number, a string and
    // a boolean.
    LuaToAddonMgr::Call("calls", "Keep", {1, "two", true});
    EXPECT_EQ(Lua("unpack(calls.kept)"), "1, two, true");

    LuaToAddonMgr::Call("calls", "Raise");
    EXPECT_EQ(mLog.TakeErrors("failed call lua function : [string \"test/calls.bytes\"]:1: torn\nstack traceback"), 1);
    // print is not one of the functions that calls defines, so the call is refused with its own
    // message and nothing runs.
    LuaToAddonMgr::Call("calls", "print");
    EXPECT_EQ(mLog.TakeErrors("Call check : bad function print in module calls"), 1);
    // Three calls, two of them failed, must leave nothing behind on the stack.
    EXPECT_EQ(lua_gettop(LuaToAddonMgr::m_L), 0);
}

// dive runs 21 levels deep, from n = 20 down to 0, which is more than the trace shows. The
// concatenation after each call and the parentheses around dive(20) prevent tail calls, which
// would drop the frames to be counted.
TEST_F(AddonTest, ATracebackShowsTheInnermostNineLevels) {
    RgsM(LuaToAddonMgr::m_L, "Test").FunctionX("Trace", Bind<LuaToAddonMgr::GetTraceback>);
    const std::string trace =
        Lua("local function dive(n) return (n == 0 and Test.Trace() or dive(n - 1)) .. '' end "
            "return (dive(20))");
    // Nine lines have eight line breaks between them, with none after the last.
    EXPECT_EQ(std::ranges::count(trace, '\n'), 8);
    // The trace starts with the Lua function that asked for it, not with Trace. It is called an
    // upvalue because dive reaches itself through its own closure.
    EXPECT_THAT(trace, testing::StartsWith("    =test(1) : dive upvalue Lua\n"));
}

TEST_F(AddonTest, LibraryScriptsComeFromThePackages) {
    WriteOverride("lua/lib/util/answer.bytes", "return 42");
    // require turns the dots of a name into folders, and dofile takes a path whose extension is
    // replaced, whatever its case. Both find the same packaged file.
    EXPECT_EQ(Lua("require('util.answer'), dofile('util/answer.LUA'), Json.Decode('{\"a\":[5]}').a[1]"), "42, 42, 5");
    EXPECT_THAT(LuaError("require 'missing'"), HasSubstr("no packaged script 'missing'"));
    // pairs has to honour __pairs: the second value it returns is then 'own' and not the table.
    EXPECT_EQ(Lua("select(2, pairs(setmetatable({}, {__pairs = function() return next, 'own' end})))"), "own");
}

// A minimal component on top of LuaToVariables that runs the script set-up as soon as it is
// created.
class Scripted : public LuaToVariables {
    KW_TYPE(Scripted, LuaToVariables);

protected:
    void OnCreate() override {
        Init();
        // Repeating Init must be harmless: the test below still finds one self for each object.
        Init();
        CallOnLoadFunction();
    }
};

KW_DEFINE_TYPE(Scripted) {}

// Two instances of one template share the script card but not their state. OnLoad collects the
// selves in the order of creation, so a belongs to first and b to second.
TEST_F(AddonTest, EachScriptDrivenObjectHasItsOwnSelf) {
    AddAddon("card", R"(
        selves, calls = {}, {}
        function OnLoad(self) selves[#selves + 1] = self end
        function OnEvent(self, ...) self.event = table.concat({...}, " ") end
        function OnDestroy(self) self.aliveAtEnd = Tolmen.Check(self.sceneObject) end
    )");
    // The three variables differ on purpose. u_face reaches the self, face does not because its
    // name lacks the u_ prefix, and u_label stays nil because the child Face has no FontString.
    const auto card =
        MakeTemplate(R"({"children": {"Face": {}}, "components": {"Scripted": {"m_addon": "card", "m_vars": [
        {"script": "SceneObject", "mRefName": "u_face", "mSceneObject": "Face"},
        {"script": "SceneObject", "mRefName": "face", "mSceneObject": "Face"},
        {"script": "FontString", "mRefName": "u_label", "mSceneObject": "Face"}]}}})");
    SceneObject& first = card->Instantiate();
    SceneObject& second = card->Instantiate();
    Lua("a, b = unpack(card.selves)");

    // The reference leads to the child of this very instance, not to the one in the template or in
    // first.
    EXPECT_EQ(Eval<Ref<SceneObject>>("b.u_face"), second.Find("Face"));
    EXPECT_EQ(Eval<Ref<Scripted>>("a.Component"), first.GetComponent<Scripted>());
    // Only b gets the event, its arguments joined by the script to "WON 3 stars"; a.event stays
    // nil.
    second.GetComponent<Scripted>()->CallOnEvent("WON", {3, "stars"});
    first.DestroyNow();
    EXPECT_EQ(Lua("#card.selves, a.face, a.u_label, a.event, b.event"), "2, nil, nil, nil, WON 3 stars");
    // OnDestroy runs while the object still passes Tolmen.Check, so a script can use it for its
    // clean-up. b has no value yet because second still lives.
    EXPECT_EQ(Lua("a.aliveAtEnd, b.aliveAtEnd"), "true, nil");

    // A component whose module does not exist logs one error when it is set up and one when it is
    // destroyed, and is otherwise left to live and die as usual.
    MakeTemplate(R"({"components": {"Scripted": {"m_addon": "nobody"}}})")->Instantiate().DestroyNow();
    EXPECT_EQ(mLog.TakeErrors("failed init module [nobody] by [Test]"), 1);
    EXPECT_EQ(mLog.TakeErrors("failed OnDestroy module [nobody] by [Test]"), 1);
}

// Each timer adds its name to ticks when it runs and answers with result, so the string shows the
// order of one frame. take returns the string and empties it for the next frame.
constexpr const char* kTimerHelpers = R"(
    ticks = ""
    function add(name, phase, result)
        Tolmen._Internal_CreateTimer(function() ticks = ticks .. name return result end, name, phase)
    end
    function take() local seen = ticks ticks = "" return seen end
)";

// Within a frame phase 2 comes first, then 0, then 1, and in each phase the newest timer goes
// first: "Pp", "ba", "Ll". Phase 3 is accepted but does not tick.
TEST_F(TimerTest, TimersTickByPhaseAndNewestFirstUntilTheyAnswerFalseOrFail) {
    Lua(kTimerHelpers);
    Lua(R"(
        add("l", 1, "") add("L", 1, false) add("a", 0, 0) add("p", 2, true) add("P", 2, nil) add("?", 3, true)
        Tolmen._Internal_CreateTimer(function() add("n", 0, true) ticks = ticks .. "b" error("torn") end, "b", 0)
    )");
    StepLongFrame(0.02);
    EXPECT_EQ(Lua("take()"), "PpbaLl");
    // P answered nil, L answered false and b raised an error, so these three are gone. l and a go
    // on, since "" and 0 count as true in Lua. n, added by b during the first frame, starts only
    // now and runs before the older a.
    StepLongFrame(0.02);
    EXPECT_EQ(Lua("take()"), "pnal");
    EXPECT_EQ(mLog.TakeErrors("[PCall error]"), 1);
    EXPECT_EQ(LuaError("Tolmen._Internal_CreateTimer(nil, 'x', 0)"), "bad timer update function");
}

TEST_F(TimerTest, UnloadIsFinalEvenFromInsideATimer) {
    Lua(kTimerHelpers);
    RgsM(LuaToAddonMgr::m_L, "Test").FunctionX("Unload", Bind<GlobalTimer::Unload>);
    // The timer unloads all timers and then adds one more. Neither the older a nor the new b may
    // tick, in this frame or a later one.
    Lua("add('a', 0, true) Timer.EachFrame(function() Test.Unload() add('b', 0, true) end)");
    const int frames = Eval<int>("Tolmen.GetUpdateTickCount()");
    Step(3);
    EXPECT_EQ(Lua("take()"), "");
    // Three frames are stepped, but the count rises by one: the frame of the unload is counted and
    // those after it are not.
    EXPECT_EQ(Eval<int>("Tolmen.GetUpdateTickCount()"), frames + 1);
}

// The settings are held within limits and the value in force is returned: a trigger of 50 is
// raised to 100 and a step of 1e5 is cut to 4096. A nil name changes nothing and gives nil.
TEST_F(TimerTest, CollectionStepsStartAboveTheTriggerAndEndWithTheCycle) {
    EXPECT_EQ(
        Lua("local set = Tolmen.LuaGcSet return set('trigger', 50), set('step', 1e5), set('log', 7), set(nil, 1)"),
        "100, 4096, 7, nil");
    // The count of pushes starts from zero here, so that pushes made before do not add to the 100
    // below.
    HostObjects::weakPush = 0;
    Lua("for _ = 1, 100 do Tolmen.AppLoad_GetInstance() end");
    Step();
    // Exactly 100 pushes do not exceed the trigger of 100; the one that follows makes 101 and
    // starts the collection.
    EXPECT_EQ(mLog.Count("Weak force GC diff"), 0);
    Lua("Tolmen.AppLoad_GetInstance()");
    // The message comes once although three frames pass, because the steps stop when the cycle is
    // complete.
    Step(3);
    EXPECT_EQ(mLog.Count("Weak force GC diff"), 1);
}

TEST_F(TimerTest, AnObjectsTableRunsItsCleanUpUnlessTheAppExits) {
    const Ref<SceneObject> early = SceneObject::Create("Early");
    const Ref<SceneObject> late = SceneObject::Create("Late");
    SetGlobal("early", early);
    SetGlobal("late", late);
    // Both calls for one object have to return the same table: the name goes in through the first,
    // the function through the second, and the function reads the name from the queue it is given.
    Lua(R"(
        cleaned = ""
        for name, object in pairs({early = early, late = late}) do
            Tolmen._Internal_GetTimerQueue(object).name = name
            Tolmen._Internal_GetTimerQueue(object)[1] = function(queue) cleaned = cleaned .. queue.name end
        end
    )");
    early->DestroyNow();
    // Set between the two destructions, so early goes in normal play and late during the exit,
    // when no clean-up runs.
    GameGlobal::IsAppExit = true;
    late->DestroyNow();
    EXPECT_EQ(Lua("cleaned"), "early");

    // A destroyed object and a type that is no object are both refused, each with its own error in
    // the log and no script error.
    Lua("Tolmen._Internal_GetTimerQueue(early) Tolmen._Internal_GetTimerQueue(import_type('Component'))");
    EXPECT_EQ(mLog.TakeErrors("timer queue self pointer is null"), 1);
    EXPECT_EQ(mLog.TakeErrors("timer queue self pointer is bad type : Type = Component"), 1);
}

TEST_F(TimerTest, ScriptTimersWaitAndEndWithTheirOwner) {
    SceneObject& owner = SceneObject::Create("Owner");
    SetGlobal("owner", owner);
    Lua(R"(
        beats, rung = 0, 0
        Timer.Every(0.1, function() beats = beats + 1 return true end, owner)
        Timer.After(0.5, function() rung = rung + 1 return true end)
        Timer.After(0.1, error):Cancel()
    )");
    // After 0.35 seconds the repeating timer has fired at 0.1, 0.2 and 0.3, and the one for 0.5
    // not yet. The cancelled timer would raise an error if it fired.
    StepSeconds(0.35);
    EXPECT_EQ(Lua("beats, rung"), "3, 0");
    owner.Destroy();
    // This reaches 1.35 seconds. Beats stays at 3 because the owner is gone. Rung is 1 and not 2,
    // so After fires once even if its function answers true.
    StepSeconds(1);
    EXPECT_EQ(Lua("beats, rung"), "3, 1");
}

TEST_F(FrameworkTest, ProtectedCallsReturnResultsOrLogOnce) {
    WriteOverride("lua/src/file.bytes", "return value, nil, 3");
    WriteOverride("lua/src/raise.bytes", "error('torn')");
    // Where both tables hold the same name, the later one wins, so value is 2. The nil in the
    // middle keeps its place among the results.
    EXPECT_EQ(Lua("Tolmen.PCallLuaFile('lua/src/file', {value = 1}, {value = 2})"), "2, nil, 3");
    // A file that raises gives no results at all, not a nil or false; the reason is in the log
    // only.
    EXPECT_EQ(Lua("Tolmen.PCallLuaFile('lua/src/raise')"), "");
    EXPECT_EQ(mLog.TakeErrors("[CallLuaFile] failed call file lua/src/raise, err "), 1);

    // The trailing nil counts as a result. When the call fails, the error value comes back as it
    // was raised, here a table, and not turned into text.
    EXPECT_EQ(Lua("Tolmen.PCall(select, 2, 'a', 'b', nil)"), "true, b, nil");
    EXPECT_EQ(Lua("local ok, e = Tolmen.PCall(error, {code = 4}) return ok, e.code"), "false, 4");
    EXPECT_EQ(mLog.TakeErrors("[PCall] failed : "), 1);

    // Check is stricter than truth in Lua: 0 is false, and so is a userdata that is not from the
    // host, such as io.stdout. Empty strings and tables pass.
    EXPECT_EQ(Lua("local c = Tolmen.Check return c(), c(0), c(''), c({}), c(io.stdout)"),
              "false, false, true, true, false");
}

// An entry of CONST that is a table of two functions acts as a property: the first reads it, the
// second writes it. The test adds such an entry and uses CONST as the metatable of a plain table.
TEST_F(FrameworkTest, TheConstantsServeAsAMetatableOfProperties) {
    Lua(R"(
        Tolmen.CONST.size = {function() return 1, 2 end, function(_, key, value) stored = key .. value end}
        object = setmetatable({}, Tolmen.CONST)
        object.size, object.platform, object.other = 5, 6, 7
    )");
    // The read gives 2, the last of the getter's two results. next finds nothing, so the writes
    // went to the setter or the log and left no field in the object that would hide the property
    // later.
    EXPECT_EQ(Lua("object.size, object.platform, stored, next(object)"), "2, nil, size5, nil");
    EXPECT_EQ(mLog.TakeErrors("write to Tolmen constant : platform"), 1);
    EXPECT_EQ(mLog.TakeErrors("bad Tolmen property name : other"), 1);
}

// A dozen registrars share these modules, and none may be dropped or overwrite another's entry.
TEST_F(FrameworkTest, TheModulesAreCompleteAndEngineTypesHaveTheirNames) {
    Lua(R"(function count(module, kind)
               local n = 0
               for _, value in pairs(module) do n = n + (type(value) == kind and 1 or 0) end
               return n
           end)");
    // The totals equal the number of names in the Tolmen row and the function row of Tolmen.CONST
    // below. A new function has to be added in both places.
    EXPECT_EQ(Lua("count(Tolmen, 'function'), count(Tolmen.CONST, 'function')"), "104, 24");
    for (const char* name : {"MeshRenderer", "BoxCollider", "Collider", "Animator", "Camera"}) {
        // The app object carries none of these components, so the lookup by name answers nil.
        EXPECT_EQ(Lua(fmt::format("Tolmen.AppLoad_GetInstance():GO_GetComponent('{}')", name)), "nil");
    }
}

// What the start registers, in its order: every module and class with each name that scripts find in it. A class's
// names are in the metatable of its global table.
enum Kind { kModule, kClass, kConstants, kExtension };

// path is a Lua expression that yields the table, and kind decides which of its entries are
// compared. names is split at white space, so a row continued over several literals needs a space
// at each break, or two names would run together.
struct Table {
    const char* path;
    Kind kind;
    const char* names;
};

// The order of rows matters, as does the order of names in the Tolmen row, because a later test
// compares them with the registration numbers. Tolmen.CONST has one row for its functions and one
// for its plain values.
constexpr Table kRegistered[] = {
    {"FrameUI", kModule,
     "CreateFrame DestroyFrame GetUIParent SendUIEvent PushFrameStack PopFrameStack WorldToScreenPoint "
     "ScreenToWorldPoint GetTouchPos GetLastTouchPos ScreenSnapshot"},
    {"BaseObject", kClass, ""},
    {"SceneObject", kClass,
     "GO_GetComponent GO_Find GO_DestroySelf GO_GetChild GO_AddChild GO_DestroyChild GO_SetPosition "
     "GO_GetPosition GO_SetScale GO_GetScale GO_RotateDegree GO_SetScript GO_RemoveScript "
     "GO_GetLazyTexture GO_GetFontString GO_GetUITexture GO_GetUISlider GO_UIClickEnable GO_UIClickDisable "
     "GO_SetUIDocking GO_SetUIGrayscale GO_SetUIDrawAlpha GO_MarkParentAsChanged GO_WorldPointToLocal "
     "GO_PlayAnimation Animator_GetCurrentStateLength GO_TweenPosition GO_TweenCoinPosition "
     "GO_TweenUICoinRoutee GO_TweenUIUpDown GO_TweenUIScale GO_TweenUIFade GO_TweenUICrossFade "
     "GO_TweenUIKill GO_TweenUIRotate GO_TweenUIPunch GO_TweenUIPopScale GO_TweenUIShakePunch "
     "GO_TweenUIShakeSwing GO_TweenUIPudding GO_self GO_active GO_depth GO_parent GO_childCount GO_index "
     "GO_worldPoint GO_onUpdate"},
    {"HTTPRequest", kClass, "error bytes dataAsText Dispose GetClassType"},
    {"Tolmen.CONST", kModule,
     "__index __newindex GetNoADS SetNoADS GetIsEEA GetIsEditor GetIsHuaWei GetTestADS SetTestADS SetFPS "
     "GetFPS SetL10nName GetOptIP SetOptIP GetSwitchMusic SetSwitchMusic SetLetterBoxSize SetGoldInit "
     "SetGoldDaily SetGoldAds SetTapOffset SetDragForce GetDragForce GetPrivacyUrl"},
    {"Tolmen.CONST", kConstants,
     "dataPath platform appSign appMaker ScreenWidth ScreenHeight ScreenDpi GameUseful deviceName "
     "deviceType DeviceId GLID GLName GLType GLVendor GLVendorID GLVersion GLMemorySize GLMultiThreaded "
     "GLShaderLevel maxTextureSize SystemSoftware ProcessorCount ProcessorFrequency ProcessorType "
     "MemorySize"},
    {"Tolmen", kModule,
     "LoadModule AddonLoadRetry AddonLoadCallback PCallLuaFile PCall Check LoadXCode LoadLangFile "
     "MakeLangAssetUri LuaGcSet OpenUrl IsDir IsFileExists VerifyFileDir VerifyDir SaveDataText "
     "LoadDataText LoadEncryptDataText SaveEncryptDataText DeleteFile DeleteFileByType GetPwdMD5 "
     "GetDeviceID IsCN IsJP GetLang GetIMEI FBLogin StringCompress StringUncompress MyShare GetRandomName "
     "GetTickCount GetUpdateTickCount GetPerfTick LoadScene SceneLoad_GetProgress SceneLoad_IsLoading "
     "SceneLoad_Preload CameraFade_StartAlphaFade AppLoad_PostRequest AppLoad_WaitRequest "
     "AppLoad_SetTicker AppLoad_SetStarted AppLoad_GetInstance PoolManager_LoadData _Internal_CreateTimer "
     "_Internal_GetTimerQueue _Internal_InsertEvent FlushGold LoadAsset UnloadAsset CacheAsset Log LogNote "
     "LogError LogWarning LogPerf GMReconnect GMLoad SetGMConfig GetGMConfig GetGMConnected StrIsIP "
     "AdMobInstall AdMobReset AdMobRequestRewardBasedVideo AdMobRequestInterstitial AdMobRequestBanner "
     "AdMobCloseBanner AdMobShowRewardBasedVideo AdMobShowInterstitial AdMobShowBanner AdMobSetStatus "
     "AdMobClearReward AdMobGetInstance AdMobStatic NetWWWRequest NetStopWWWRequest NetGetPing "
     "Game_PlaySound Game_StopSound Game_PlayMusic Game_StopMusic Game_SetMuteMusic Game_IsSoundPlaying "
     "Game_SetSoundEnable Game_SetMusicEnable Game_GetSoundEnable Game_GetMusicEnable Game_GetMusicVolume "
     "Game_GetSoundVolume Game_SetMusicVolume Game_SetSoundVolume Game_EncryptString Game_iOSSaveImg2Photo "
     "BuyItem Restore IsIOS DeleteBill CheckBill OpenGDPR Firebase_LogEvent FirebaseEventLevelUp"},
    {"string", kExtension,
     "splitn filename head_of tail_of bit pack unpack merge buffer_concat replace CSFormat Substring Trim "
     "Length ToByteArray ByteArrayToString ByteArrayToTable buffer_append format gsub"},
    {"Tolmen.MB", kModule, "Load LoadData LoadCheck Clear Index GetCell CopyLine"},
    {"Tolmen.MB.IdColumn", kModule, "__index __len __tostring __pairs __ipairs"},
    {"Tolmen.MB.Array", kModule, "__index __len __tostring __pairs __ipairs"},
    {"Tolmen.MB.ArrayMulti", kModule, "__index __len __tostring __pairs __ipairs"},
    {"LuaCSFrame", kClass,
     "RegisterEvent UnregisterEvent GetName GetFrameStrata SetFrameStrata SetFrameLevel GetFrameLevel Hide "
     "Show IsShown"},
    {"FontString", kClass,
     "SetTextHeight SetTextSpace SetBitmapFont SetOutline8Dark SetOutline8DarkBrown SetOutline8DarkBlue "
     "SetOutline8DarkGreen SetOutline8DarkYellow SetTextColor SetTypingPerSecond SetTypingEffect "
     "GetIsTypingEffect TweenUIPopScale SetVisible SetPosition GetPosition text"},
    {"Slider", kClass, "Enable Disable GetFontString GetTexture SetVisible value OnValueChanged"},
    {"TextureGraphic", kClass,
     "SetTexture SetDrawFlip Enable Disable SetVisible SetPosition GetPosition SetBaseOnWidth "
     "SetBaseOnHeight GO_index"},
    {"InputField", kClass, "GetTextField Enable Disable text GetFontString GetTexture SetVisible SetScript GetScript"},
    {"DragDropItem", kClass,
     "RecycleStation SnapToStation SetScript GetScript interactable StayWhenRelease Staying StayDragFree "
     "GO_index GO_depth"},
    {"CheckButton", kClass,
     "GetChecked SetChecked GetCheckedTexture Enable Disable GetFontString GetTexture GetLazyTexture "
     "SetVisible SetScript GetScript GO_index GO_depth"},
    {"ScrollSurface", kClass, "ResetItem GetIsNearest GO_index GetClassType"},
    {"ScrollView", kModule, "SetScrollWheelFactor GetScrollEndless GetScrollObjects"},
    {"ScrollObjects", kClass,
     "Init ResetPosition RepositionNow ConstrainOffset SetRestrictBounds RestrainScroll OnDragWithinBounds "
     "OnDragWhenFinished OnDragWhenStarted OnDragAfterRecycle GetClassType"},
    {"ScrollEndless", kClass,
     "Init ResetPosition GetTab SetCapacity SetDragScroll SetDragReachedPage SetDragMomentum "
     "SetCenterOnIndex SetCenterOnChild SetLockOnScroll SetLockOnDragMove SetGapOnSurface RestrainScroll "
     "OnDragingPage OnDragWhenFinished OnDragWhenStarted GetClassType"},
    {"LazyTexture", kClass,
     "SetTexture SetTextureColor SetFillAmount SetGrayscale SetDrawFlip SetVisible SetPosition GetPosition "
     "SetDrawDepth SetDrawAlpha SetBaseOnWidth SetBaseOnHeight GO_index"},
    {"HttpTexture", kClass,
     "SetHttpTexture SetVisible SetPosition GetPosition SetDrawDepth SetDrawAlpha SetBaseOnWidth "
     "SetBaseOnHeight"},
    {"UIPopup", kModule, "ShowPopup PopupState"},
    {"GameResident", kModule, "GetBookFont"},
    {"CookyStore", kModule, "GetStoreItem ShowMore ShowLess"},
    {"BlockFlowing", kModule, "GetTopPosition GetBottomPosition"},
    {"LuckySpinPopup", kModule,
     "ClickEnterPopup ClickStop ClickClaim ClickClosePopup ClickLuckySpinState SetSpinOneMore"},
    {"Storyteller", kModule, "LoadDialogue ClickToLinkTutorial ClickToSentence"},
    {"BlockPuzzle", kModule,
     "LoadLevel ClearBoadUi ClickToBoosterPrepre ClickToUseHammer ClickToUseRayGun ClickToUseYoyo "
     "ClickToUsePinata ClickToItemActive ClickToBombCarryPrepare ClickToRocketCarryPrepare "
     "ClickToWindBallCarryPrepare ClickToCarryBomb ClickToCarryRocket ClickToCarryWindBall "
     "ClickToCarrySpecialItem ClickPixelConst ClickToGoalBanner ClickToGoalCollected PopComboScoreRoll "
     "ContinueGame ClearAnimation FadeAnimation ClickToStarGain ClickToWonDialog CanBeSwitchGameLevel "
     "ClickToUsedRecording GetIsRecordingState GetIsGameWonState GetBoosterItemRandom GetSpecialItemRandom"},
    {"BlockStage", kClass, "SetLinePosition SetItemGainStar SetItemSpecial GetRadioArray SetComeSoon"},
    {"BlockGlobal", kModule,
     "SetHammerItemCount SetRayGunItemCount SetYoyoItemCount SetPinataItemCount SetCurrentLevel "
     "IsValidLevel LoadPackage GetPackageName"},
    {"LocalSave", kModule,
     "SetGameSaveToJson GetBlockGameSave GetUpLoadStream SyncLoadDataStream ClickToSyncGameLogic SetJudge GetSaveFile "
     "EnsureSaved"},
    {"Numbers", kModule, "Grouped"},
};

TEST_F(FrameworkTest, EveryModuleAndClassHoldsExactlyItsNames) {
    // The numbers compared with kind are the values of Kind, so the enum cannot be reordered
    // alone. For constants, tables are left out because they are properties; for classes, cache
    // and names starting with two underscores are left out. An extension is only searched for the
    // expected names, since the standard string functions share its table.
    Lua(R"(function names(path, kind, expected)
               local all, module = {}, assert(loadstring('return ' .. path))()
               local entries = kind == 1 and getmetatable(module) or module
               for name, value in pairs(entries) do
                   local isFunction = type(value) == 'function'
                   if kind == 0 and isFunction or kind == 2 and not isFunction and type(value) ~= 'table'
                       or kind == 1 and name ~= 'cache' and not name:find('^__') then
                       all[#all + 1] = name
                   end
               end
               if kind == 3 then
                   all = {}
                   for name in expected:gmatch('%S+') do
                       if type(entries[name]) == 'function' then all[#all + 1] = name end
                   end
               end
               table.sort(all)
               return table.concat(all, ' ')
           end
           function sorted(text)
               local all = {}
               for name in text:gmatch('%S+') do all[#all + 1] = name end
               table.sort(all)
               return table.concat(all, ' ')
           end)");
    for (const auto& [path, kind, names] : kRegistered) {
        const std::string arguments = fmt::format("'{}', {}, '{}'", path, static_cast<int>(kind), names);
        // Both sides are sorted, so the order within a row plays no part here. A missing name and
        // an extra one both fail, except in an extension, where extra ones go unseen.
        EXPECT_EQ(Lua(fmt::format("names({})", arguments)), Lua(fmt::format("sorted('{}')", names))) << path;
    }
}

// A host function's closure keeps the number of its registration. A registrar whose entries replaced those of one
// that ran before it would show here, and so would a function of `Tolmen` out of its place.
TEST_F(FrameworkTest, TheStartRegistersInItsOrder) {
    // slot looks in the table and then in its metatable, where classes keep their names, and takes
    // the getter or setter of a property. last is a global, so it carries over from row to row and
    // each row is measured against the one before. On failure, after returns the first name out of
    // place.
    Lua(R"(function slot(path, name)
               local entries = assert(loadstring('return ' .. path))()
               local entry = rawget(entries, name) or rawget(getmetatable(entries), name)
               if type(entry) == 'table' then entry = entry[1] or entry[2] end
               return select(2, debug.getupvalue(entry, 1))
           end
           last = 0
           function after(path, names)
               for name in names:gmatch('%S+') do
                   local number = slot(path, name)
                   if number <= last then return name end
                   last = number
               end
               return 'in order'
           end)");
    for (const auto& [path, kind, names] : kRegistered) {
        // Constants have no closure to ask for a number, and a class without names, such as
        // BaseObject, has nothing to look up.
        if (kind == kConstants || !*names) continue;
        const std::string_view all = names;
        const std::string_view first = all.substr(0, all.find(' '));
        // Only Tolmen is checked name by name; the other rows are placed by their first name.
        // Since last then holds the number of the final Tolmen name, the string row has to start
        // after it.
        const std::string_view checked = kind == kModule && std::string_view(path) == "Tolmen" ? all : first;
        EXPECT_EQ(Lua(fmt::format("after('{}', '{}')", path, checked)), "in order") << path;
    }
}

TEST_F(FrameworkTest, ConstantsAndSettingsReachTheHost) {
    EXPECT_EQ(Lua("Tolmen.CONST.dataPath"), mDataDir.Path().string() + "/");
    EXPECT_EQ(Lua("Tolmen.CONST.ScreenWidth, type(Tolmen.CONST.ScreenDpi)"), "540, string");

    // The size comes as a string with one number, and the missing second one becomes 0.
    Lua("Tolmen.CONST.SetFPS(30) Tolmen.CONST.SetLetterBoxSize('5')");
    EXPECT_THAT(GameDefine::clickSize, testing::ElementsAre(5, 0));
    // SetFPS only stores the value: the running rate stays at 60 until LoadFPS reads it back as
    // 30.
    EXPECT_EQ(GameApp::GetFPS(), 60);
    GameApp::LoadFPS();
    EXPECT_EQ(GameApp::GetFPS(), 30);

    EXPECT_THAT(Lua("Tolmen.CONST.GetPrivacyUrl('privacy')"), testing::StartsWith("https://"));
    // An unknown name ends as a script error that the caller can catch, not as an empty address.
    EXPECT_THAT(LuaError("Tolmen.CONST.GetPrivacyUrl('none')"), HasSubstr("[SafeCall]"));
}

}  // namespace
}  // namespace kw

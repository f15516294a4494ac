/*
 * Shows the update screen, runs the update script in it and then hands over to the game. The
 * bundle is preloaded first; Init's routine waits for it, creates the screen from its template and
 * starts the script. The script runs step by step around an optional download, and its exit code
 * decides between a retry and the first scene's load. One progress bar spans both phases, and the
 * screen destroys itself at the end.
 */
#include "app/updater/GameUpdater.h"

#include <utility>

#include "app/GameApp.h"
#include "app/GameAppLoad.h"
#include "app/GameAppVers.h"
#include "app/scenes/SceneDataTool.h"
#include "app/scenes/SceneLoad.h"
#include "app/updater/UpdateScript.h"
#include "engine/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Time.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/Screen.h"
#include "engine/package/AssetBundle.h"
#include "engine/scene/Template.h"
#include "engine/ui/controls/ProgressBar.h"
#include "engine/ui/text/Label.h"
#include "foundation/BrulUITools.h"
#include "foundation/CoroutineTool.h"
#include "foundation/FWDebugUtil.h"
#include "foundation/GameGlobal.h"
#include "resources/AssetBundleUri.h"
#include "resources/PkgBundleMgr.h"
#include "resources/loading/PkgFunctions.h"

namespace kw {
namespace {

// Exit codes of the script. With another code, or none, doUpdate starts neither follow-up.
constexpr int kContinueToGame = 0;
constexpr int kRetry = 1;

constexpr float kPollSeconds = 0.2f;
constexpr float kRetrySeconds = 0.5f;
constexpr float kLingerSeconds = 0.2f;

// The update fills this much of the bar, and the first scene's load the rest.
constexpr float kUpdateShare = 0.5f;
// From 0 to 0.5 the bar takes five steps, about a quarter of a second.
constexpr float kBarStep = 0.1f;
constexpr float kBarStepSeconds = 0.05f;

// The request is null when the bundle did not open.
struct GxWrapBundleInfo {
    std::shared_ptr<AssetBundle> bundle;
    std::shared_ptr<AssetLoadRequest> request;
};

// From the preload until the screen is made.
std::optional<GxWrapBundleInfo> gUpdateBundleInfo;
// Counts the calls of Init; back to 0 when the engine shuts down.
int gUpdaterLoadCount = 0;

// A downloaded bundle that does not open, as one with a bad signature, gives way to that of the app archive.
std::shared_ptr<AssetBundle> LoadUpdateBundle() {
    const std::string name(PkgBundleMgr::mUpdateGameBundleName);
    const auto open = [](const std::string& path) {
        std::shared_ptr<AssetBundle> bundle = AssetBundle::LoadFromFile(path);
        if (!bundle) FWDebugUtil::LogError("[GameUpdater]load update bundle failed. {0}", path);
        return bundle;
    };
    const std::string downloaded = AssetBundleUri::m_dir_update() + name;
    const std::shared_ptr<AssetBundle> bundle = Files::Exists(downloaded) ? open(downloaded) : nullptr;
    return bundle ? bundle : open(AssetBundleUri::dataPath() + "!assets/" + name);
}

// An asset that does not come back as a TextAsset yields the fallback.
std::string TextOf(AssetBundle& bundle, std::string_view name, const std::string& fallback) {
    const auto asset = std::dynamic_pointer_cast<TextAsset>(bundle.LoadAsset(name));
    return asset ? asset->Text() : fallback;
}

}  // namespace

KW_DEFINE_TYPE(GameUpdater) {
    type.Field("m_VersionLabel", &GameUpdater::m_VersionLabel);
    type.Field("m_ProgressText", &GameUpdater::m_ProgressText);
    type.Field("m_PromptTitle", &GameUpdater::m_PromptTitle);
    type.Field("m_ProgressBar", &GameUpdater::m_ProgressBar);
    type.Field("m_LOGO_zh", &GameUpdater::m_LOGO_zh);
    type.Field("m_LOGO_us", &GameUpdater::m_LOGO_us);
    type.Field("m_LOGO_jp", &GameUpdater::m_LOGO_jp);
    type.Message("OnProgressChange", &GameUpdater::OnProgressChange);
}

// Both are defined where UpdateScript.h is included, since destroying the unique_ptr in mScript
// needs the complete type.
GameUpdater::GameUpdater() = default;
GameUpdater::~GameUpdater() = default;

// Does nothing while an earlier preload is unused, even one whose bundle failed to open.
// LoadUpdateAssets empties the slot, which lets a restart preload again.
void GameUpdater::PreloadUpdateBundle() {
    if (gUpdateBundleInfo) return;
    const std::shared_ptr<AssetBundle> bundle = LoadUpdateBundle();
    gUpdateBundleInfo = {bundle, bundle ? bundle->LoadAllAssetsAsync() : nullptr};
}

// A start after the first in a run of the engine is a restart.
void GameUpdater::Init() {
    // On a first start nothing is preloaded here, so PreloadUpdateBundle must have been called
    // before the routine looks for the bundle.
    const bool isRestart = ++gUpdaterLoadCount > 1;
    if (!isRestart) {
        Engine::ShuttingDown().Subscribe([] {
            gUpdaterLoadCount = 0;
            gUpdateBundleInfo.reset();
        });
    }
    if (isRestart) PreloadUpdateBundle();
    Screen::SetNeverSleep(true);
    // Runs on the app object because the screen does not exist yet.
    CoroutineToolX::X_StartBoostCoroutine(*GameApp::mInstance, "UpdaterWrap", DoUpdaterRoutine(isRestart));
}

Routine GameUpdater::DoUpdaterRoutine(bool isRestart) {
    if (isRestart) {
        // On a restart the old game is unloaded before the new screen is made.
        Routine unload = CoroutineTool::SafeCoroutine("GameUpdater.UnloadAll", GameAppVers::UnloadAll());
        co_yield std::move(unload);
    }
    // This copy keeps the request alive during the wait. Without a request there is no wait, and
    // LoadUpdateAssets reports the failure.
    const std::shared_ptr<AssetLoadRequest> preload = gUpdateBundleInfo ? gUpdateBundleInfo->request : nullptr;
    while (preload && !preload->IsDone()) co_yield kNextFrame;

    if (!LoadUpdateAssets()) {
        FWDebugUtil::LogError("[GameUpdateBundle]load update object failed.");
    } else if (mInstance) {
        mInstance->sendVoidOpRetryUpdate();
    }
}

bool GameUpdater::LoadUpdateAssets() {
    // Takes the bundle out of the global slot whatever happens next.
    const std::optional<GxWrapBundleInfo> info = std::exchange(gUpdateBundleInfo, std::nullopt);
    if (!info || !info->bundle) return false;
    const auto screenTemplate = std::dynamic_pointer_cast<Template>(info->bundle->LoadAsset("GameUpdater.prefab"));
    if (!screenTemplate) return false;

    SceneObject& screen = screenTemplate->Instantiate();
    screen.SetName("GameUpdater");
    if (mInstance) {
        // OnCreate sets mInstance, so these can be handed over only after Instantiate. The screen
        // keeps the bundle and unloads it in OnDestroy.
        mInstance->mBundleUpdater = info->bundle;
        mInstance->scriptFile = TextOf(*info->bundle, "updateScript", GameAppVers::UpdateScript());
        mInstance->extraScript = TextOf(*info->bundle, "extraScriptName", "");
    }
    return true;
}

void GameUpdater::OnCreate() {
    mInstance = this;
    Screen::SetNeverSleep(true);
    mScript = std::make_unique<UpdateScript>();
}

void GameUpdater::OnDestroy() {
    // The script goes before the task, because AskForNextStep hands it a pointer to that task. The
    // bundle is unloaded last.
    mScript.reset();
    asynTask.reset();
    if (mBundleUpdater) mBundleUpdater->Unload(true);
}

// Entry point of the first run and of each retry. The script is loaded afresh, so a retry begins
// at its first step.
void GameUpdater::sendVoidOpRetryUpdate() {
    SetVerInfo("");
    const int group = IsCN();
    BrulUITools::SetActiveSelf(m_LOGO_zh.Get(), group == kChineseGroup);
    BrulUITools::SetActiveSelf(m_LOGO_us.Get(), group == kOtherGroup);
    BrulUITools::SetActiveSelf(m_LOGO_jp.Get(), group == kJapaneseGroup);

    mScript->Load(scriptFile, extraScript);
    CoroutineToolX::X_StartBoostCoroutine(*this, "CoroutineGameUpdater", doUpdate());
}

Routine GameUpdater::doUpdate() {
    co_yield kNextFrame;
    co_yield RunSteps();

    // A download that the last step left running must not go on under the game.
    asynTask.reset();
    // An empty optional equals neither code.
    const std::optional<int> exitCode = mScript->ExitCode();
    if (exitCode == kContinueToGame) CoroutineToolX::X_StartBoostCoroutine(*this, "Waiting2Game", Waiting2Game());
    if (exitCode == kRetry) CoroutineToolX::X_StartBoostCoroutine(*this, "Waiting2Retry", Waiting2Retry());
}

// Each round runs one step, waits for a physics step, waits out any download while reporting its
// bytes, and then asks the script for the next step. The script gets null if there is no task.
// RunStep returning false ends the loop.
Routine GameUpdater::RunSteps() {
    for (bool goesOn = mScript->RunStep(); goesOn; goesOn = mScript->RunStep()) {
        co_yield kNextPhysicsStep;
        while (asynTask && asynTask->IsRunning()) {
            co_yield Seconds(kPollSeconds);
            if (const auto bytes = asynTask->DownloadedBytes()) mScript->OnProgress(*bytes);
        }
        mScript->AskForNextStep(asynTask ? &*asynTask : nullptr);
    }
}

Routine GameUpdater::Waiting2Retry() {
    co_yield Seconds(kRetrySeconds);
    sendVoidOpRetryUpdate();
}

// In whole steps, so the last may overshoot.
Routine GameUpdater::RaiseBarTo(float target) {
    constexpr float kRoundingSlack = 1e-4f;
    const float start = m_ProgressBar->Value();
    // From 0.5 to 0.75 the quotient is 2.5, so three steps end at 0.8. The slack keeps a quotient
    // a hair above a whole number from adding a step. A target at or below the start gives no
    // steps, so the bar does not move back and nothing is awaited.
    const int steps = CeilToInt((target - start) / kBarStep - kRoundingSlack);
    for (int step = 1; step <= steps; ++step) {
        co_yield Seconds(kBarStepSeconds);
        // Computed from the start each time, so rounding errors do not add up.
        m_ProgressBar->SetValue(start + step * kBarStep);
    }
}

Routine GameUpdater::Waiting2Game() {
    co_yield RaiseBarTo(kUpdateShare);
    // Takes back an overshoot: from 0.32, two steps reach 0.52.
    m_ProgressBar->SetValue(kUpdateShare);
    co_yield kNextFrame;
    SendVoidOpSwitch2Game();
}

void GameUpdater::SendVoidOpSwitch2Game() {
    // From here on DialogButtonClick finds no script and drops clicks.
    mScript.reset();
    // With the app already started there is no first load to wait for, so the screen just goes.
    if (GameGlobal::IsAppStarted) return Owner().Destroy();
    m_ProgressBar->SetValue(kUpdateShare);
    // May start ahead of StartLoad, since it first waits for the loading to begin.
    CoroutineToolX::X_StartBoostCoroutine(*this, "Waiting2Glue", Waiting2Glue());
    GameAppLoad::StartLoad();
}

Routine GameUpdater::Waiting2Glue() {
    while (!SceneLoad::GetIsLoading()) co_yield kNextFrame;
    while (SceneLoad::GetIsLoading()) {
        const int frame = Time::Frame();
        // Maps the load's progress onto the upper half of the bar: 0.5 becomes 0.75.
        co_yield RaiseBarTo(Lerp(kUpdateShare, 1.f, SceneLoad::progress()));
        // RaiseBarTo returns without waiting when the bar is already there. Without this yield the
        // loop would then spin within one frame, and the load could not advance.
        if (Time::Frame() == frame) co_yield kNextFrame;
    }
    FWDebugUtil::Log("SceneLoad {0} done : time={1}ms, welm3 handle={2}, dep ab={3}", "PkgUnpack",
                     Time::TicksSince(SceneDataTool::mTickStart), PkgFunctions::countOfFileOpened(),
                     PkgBundleMgr::mAssetBundlesLoaded.size());
    co_yield Seconds(kLingerSeconds);
    Owner().Destroy();
}

void GameUpdater::SetProgress(double share, std::string_view text) {
    // A negative share changes only the text. A share of 0.6 puts the bar at 0.3 and a full one at
    // 0.5; the cap matters only above 2.
    if (share >= 0) m_ProgressBar->SetValue(static_cast<float>(std::min(share * kUpdateShare, 1.0)));
    m_PromptTitle->SetText(std::string(text));
}

void GameUpdater::SetVerInfo(std::string_view text) {
    m_VersionLabel->SetText(std::string(text));
}

void GameUpdater::OnProgressChange() {
    // Shows the whole bar's value, so a finished update reads 50%, not 100%.
    m_ProgressText->SetText(FWStringBuilder::FormatString("{0:0%}", m_ProgressBar->Value()));
}

// Returns one of three language groups, not a yes or no; sendVoidOpRetryUpdate picks the logo by
// it.
int GameUpdater::IsCN() {
    switch (DeviceInfo::Language()) {
        case SystemLanguage::Chinese: return kChineseGroup;
        case SystemLanguage::Japanese: return kJapaneseGroup;
        default: return kOtherGroup;
    }
}

void GameUpdater::DialogButtonClick(std::string_view functionName) {
    if (mInstance && mInstance->mScript) mInstance->mScript->OnDialogButtonClick(functionName);
}

KW_DEFINE_TYPE(ButtonCallLua) {
    type.Field("luaFunction", &ButtonCallLua::luaFunction);
    type.Message("onClick", &ButtonCallLua::onClick);
}

}  // namespace kw

/*
 * Sets up the process-wide state of the app when its object is created, then boots in the way that
 * m_GamePlay selects. OnCreate runs before Start, which relies on the instance and, in updater
 * mode, on the configuration loaded there. While the game runs, the step and update methods pass
 * work on to the scripts and report on saves. OnQuit and OnDestroy share the teardown, with
 * GameGlobal::IsAppExit telling the second what the first has done.
 */
#include "app/GameApp.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "app/GameAppLoad.h"
#include "app/GameAppVers.h"
#include "app/LowMemoryManager.h"
#include "app/debuglink/TcpClient.h"
#include "app/net/HTTPWrapMgr.h"
#include "app/platform/GoogleAdMobMgr.h"
#include "app/platform/GoogleFirebaseMgr.h"
#include "app/platform/GoogleGDPRMgr.h"
#include "app/platform/iap.h"
#include "board/BlockGameSave.h"
#include "engine/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/package/BackgroundRead.h"
#include "engine/package/BuiltinResources.h"
#include "engine/render/Texture.h"
#include "engine/scene/Template.h"
#include "foundation/BrulUI2DParent.h"
#include "foundation/FWDebugUtil.h"
#include "foundation/GameGlobal.h"

namespace kw {

namespace {

// The art is drawn for a phone of 1080 by 1920 pixels, as wide as the game ever makes its screen.
constexpr int kArtHeight = 1920;

}  // namespace

int GameApp::mSaveFPS = GameGlobal::FPS;

namespace {

// Initialisation within a file runs from top to bottom, so this stands below mSaveFPS, which it
// hands over.
[[maybe_unused]] const bool kStartsAgain = StartsAgainEachRun(GameApp::mSaveFPS);

}  // namespace

KW_DEFINE_TYPE(GameApp) {
    type.Field("m_GamePlay", &GameApp::m_GamePlay);
    type.Field("m_CameraFadePrefab", &GameApp::m_CameraFadePrefab);
}

void GameApp::LoadFirstScene(std::optional<GameChoose> bootMode) {
    const auto scene = std::dynamic_pointer_cast<Template>(BuiltinResources::Load("FirstScene"));
    GameApp* app = scene ? scene->Root().GetComponent<GameApp>() : nullptr;
    if (!app) throw std::runtime_error("no first scene in the app archive " + Engine::Options().archive.string());
    // The mode has to be in the template before Instantiate, because OnCreate and Start choose by
    // m_GamePlay.
    if (bootMode) app->m_GamePlay = *bootMode;
    scene->Instantiate();
}

SceneObject* GameApp::GetSceneObject() {
    return mInstance ? &mInstance->Owner() : nullptr;
}

int GameApp::GetTickCount() {
    return Time::TicksSince(mStartTickCount);
}

// Reads the rate in force, which can differ from mSaveFPS: OnCreate and PreQualityDoInit set the
// rate without remembering it.
int GameApp::GetFPS() {
    return Time::TargetFrameRate();
}

void GameApp::SetFPS(int fps) {
    Time::SetTargetFrameRate(fps);
    mSaveFPS = fps;
}

void GameApp::LoadFPS() {
    SetFPS(GameGlobal::FPS);
}

void GameApp::PreIAPDoInit() {
    iap::Init();
    GoogleGDPRMgr::Init();
    GoogleFirebaseMgr::Init();
    GoogleAdMobMgr::Init();
}

void GameApp::PreQualityDoInit() {
    Screen::SetVerticalSync(false);
    Time::SetTargetFrameRate(GameGlobal::FPS);
    Screen::SetNeverSleep(true);
}

void GameApp::OnCreate() {
    mInstance = this;
    mStartTickCount = Time::TickCount();
    // The start tick is the fallback seed, so it has to be taken first.
    Random::Global() = Random(Random::SeedOr(mStartTickCount));
    Time::SetTargetFrameRate(GameGlobal::FPS);
    SetBackgroundLoadingPriority(LoadingPriority::High);
    Texture::SetArtHeight(kArtHeight);
    LowMemoryManager::Load(Owner());
    TcpClient::Load(Owner());
    FWDebugUtil::Log("GameApp Awake");
    HTTPWrapMgr::Create(*this);
    // Start calls only StartUpdate in this mode, so the configuration has to be loaded here.
    if (m_GamePlay == GameChoose::Updater) GameAppVers::PreloadUpdateBundle();
}

void GameApp::Start() {
    // Without a configuration that has routes for this app, no boot starts. Browse matches neither
    // line.
    if (m_GamePlay == GameChoose::Develop && GameAppVers::LoadConfig()) GameAppLoad::StartLoad();
    if (m_GamePlay == GameChoose::Updater) GameAppVers::StartUpdate();
}

void GameApp::PhysicsStep() {
    constexpr int kStepsBetweenCollections = 30;
    // The counter stands still until the app has started, since the first condition ends the test.
    // After that, the 30th step collects and resets it.
    if (!GameGlobal::IsAppStarted || ++mStepsSinceCollection < kStepsBetweenCollections) return;
    mStepsSinceCollection = 0;
    BrulUI2DParent::gc();
}

// What the quit keys do is up to the scripts.
void GameApp::Update() {
    constexpr std::array kQuitKeys{Key::Home, Key::Escape, Key::Menu};
    // One event is sent even when several of the keys go down in the same frame.
    if (std::ranges::any_of(kQuitKeys, Input::KeyWentDown)) BrulUI2DParent::CallOnEvent("KITEWAVE_GAMEQUIT");
    BlockGameSave::GetInstance().ReportWrites();
}

void GameApp::OnQuit() {
    // Tells OnDestroy that the HTTP wrapper is already gone.
    GameGlobal::IsAppExit = true;
    HTTPWrapMgr::Destroy();
    GoogleFirebaseMgr::Release();
}

// The last save is on the disk before the app ends, or its failure is in the log.
void GameApp::OnDestroy() {
    BlockGameSave::GetInstance().AwaitWrites();
    Texture::SetArtHeight(0);
    // Covers an app object that is destroyed without a quit, in which case OnQuit has not released
    // the wrapper.
    if (!GameGlobal::IsAppExit) HTTPWrapMgr::Destroy();
}

}  // namespace kw

/*
 * Boots the game in a routine on the app object, spread over several frames. The routine holds the
 * boot by shared pointer, while gInstance only observes it, so that scripts can reach it through
 * Instance() to post requests and set a ticker. The routine then asks the ticker once a frame and
 * marks the app as started when it is done.
 */
#include "app/GameAppLoad.h"

#include "app/GameApp.h"
#include "app/platform/Social.h"
#include "app/scenes/GameResident.h"
#include "engine/core/Time.h"
#include "engine/lua/Lua.h"
#include "foundation/AudioSourceMgr.h"
#include "foundation/CoroutineTool.h"
#include "foundation/FWDebugUtil.h"
#include "foundation/GameGlobal.h"
#include "meta/dialogue/DialogueManager.h"
#include "playscene/input/TouchInputProvider.h"
#include "resources/MBLocalization.h"
#include "resources/PkgBundleMgr.h"
#include "resources/caches/AssetPoolManager.h"
#include "resources/caches/AssetPoolSprite.h"
#include "resources/loading/PkgBundleWorker.h"
#include "resources/pools/PrefabManager.h"
#include "resources/pools/SceneObjectPool.h"
#include "resources/tables/MBLoadAux.h"
#include "script/LuaToAddonMgr.h"

namespace kw {
namespace {

// Its routine owns a boot.
std::weak_ptr<GameAppLoad> gInstance;

}  // namespace

GameAppLoad* GameAppLoad::Instance() {
    // The temporary shared pointer is gone when this returns, so the result does not keep the boot
    // alive. Use it at once and do not store it.
    return gInstance.lock().get();
}

void GameAppLoad::StartLoad() {
    auto boot = std::make_shared<GameAppLoad>();
    gInstance = boot;
    // Needs a live app object. The boot moves into the routine's parameter and so lives as long as
    // the routine does.
    CoroutineToolX::X_StartBoostCoroutine(*GameApp::mInstance, "GameAppLoad", Run(std::move(boot)));
}

Routine GameAppLoad::Run(std::shared_ptr<GameAppLoad> boot) {
    boot->mInitTick = Time::TickCount();
    co_yield kNextFrame;

    GameApp::PreIAPDoInit();
    GameApp::PreQualityDoInit();
    PkgBundleMgr::Init();
    PkgBundleWorker::Init();
    FWDebugUtil::Log("[GameAppLoad] basic init done");
    co_yield kNextFrame;

    LuaToAddonMgr::Init();
    MBLocalization::Init(GameApp::GetSceneObject());
    MBLoadAux::Init(*GameApp::mInstance);
    co_yield kNextFrame;

    LuaToAddonMgr::Call("appload", "Load");
    co_yield kNextFrame;

    PkgBundleWorker::EnableWork2(true);
    while (!boot->IsScriptLoadDone()) co_yield kNextFrame;
    boot->mTicker.Dispose();

    // Instance() gives null from here on, although the routine still holds the boot for the log
    // line below.
    gInstance.reset();
    GameGlobal::IsAppStarted = true;
    FWDebugUtil::Log("GameAppLoad: total time : {0}ms", boot->ElapsedMilliseconds());
}

// Only an explicit nil or false waits: a ticker that returns nothing at all is done.
bool GameAppLoad::IsScriptLoadDone() const {
    // An addon that sets no ticker ends the wait at the first check.
    if (!mTicker) return true;
    lua_State* L = LuaToAddonMgr::m_L;
    const GuardStack guard(L);
    try {
        const int results = mTicker.Call(L, LUA_MULTRET);
        // The first result decides: with three results it lies at index -3. The results stay on
        // the Lua stack, hence the guard.
        return results == 0 || lua_toboolean(L, -results);
    } catch (const LuaCallError& error) {
        FWDebugUtil::LogError("[GameAppLoad] error {0}", error.what());
        // An error counts as done, so a broken ticker does not hold the boot for good.
        return true;
    }
}

bool GameAppLoad::SceneObjectPool_LoadData() {
    constexpr int kMostPooledObjects = 100;
    GameResident::LoadToGame();
    SceneObjectPool::Init();
    TouchInputProvider::Init();
    AudioSourceMgr::Init();
    AssetPoolManager::Init();
    AssetPoolSprite::CreateInstance();
    // Init comes before the limit is set on one of the manager's pools.
    PrefabManager::Init();
    PrefabManager::SetPoolConf("ObjectsPool", "LimitTotal", kMostPooledObjects);
    DialogueManager::CreateInstance();
    Social::Start();
    return true;
}

// A request that could not be started is logged and not counted: after three good posts, a failed
// fourth still returns 3.
int GameAppLoad::PostRequest(std::string_view name) {
    if (RequestPtr request = PkgBundleMgr::LoadAsync(name)) {
        mRequestsList.push_back(std::move(request));
    } else {
        FWDebugUtil::LogError("[GameAppLoad] PostRequest, failed LoadAsync, {0}", name);
    }
    return static_cast<int>(mRequestsList.size());
}

// The index only moves past a finished run at the front. With requests 0, 1 and 3 done and 2
// pending it stops at 2, so waiting for 2 succeeds and for 3 does not.
bool GameAppLoad::WaitRequest(int waitCount) {
    while (mRequestIndex < std::ssize(mRequestsList) && mRequestsList[mRequestIndex]->IsDone()) ++mRequestIndex;
    return mRequestIndex >= waitCount;
}

int GameAppLoad::ElapsedMilliseconds() const {
    return Time::TicksSince(mInitTick);
}

}  // namespace kw

#include "app/LuaToAppLoad.h"

#include "app/GameApp.h"
#include "app/GameAppLoad.h"
#include "engine/scene/SceneObject.h"
#include "foundation/FWDebugUtil.h"
#include "foundation/GameGlobal.h"
#include "script/binding/LuaRgsHelper.h"

namespace kw::LuaToAppLoad {
namespace {

int PostRequest(lua_State* L) {
    GameAppLoad* boot = GameAppLoad::Instance();
    const int count = boot && lua_istable(L, 1) ? static_cast<int>(lua_objlen(L, 1)) : 0;
    int posted = 0;
    for (int index = 1; index <= count; ++index) {
        lua_rawgeti(L, 1, index);
        posted = boot->PostRequest(Get<std::string_view>(L, -1));
        lua_pop(L, 1);
    }
    return Put(L, posted);
}

bool WaitRequest(int count) {
    GameAppLoad* boot = GameAppLoad::Instance();
    return !boot || boot->WaitRequest(count);
}

int SetTicker(lua_State* L) {
    if (GameAppLoad* boot = GameAppLoad::Instance()) boot->SetTicker(Get<LuaFunctionRef>(L, 1));
    return 0;
}

void SetStarted(bool started) {
    GameGlobal::IsAppStarted = started;
    const GameAppLoad* boot = GameAppLoad::Instance();
    if (boot) FWDebugUtil::Log("AppLoad start time : {0}ms", boot->ElapsedMilliseconds());
}

}  // namespace

std::span<const RgsScope::Function> Functions() {
    static constexpr RgsScope::Function kFunctions[] = {
        {"AppLoad_PostRequest", PostRequest},
        {"AppLoad_WaitRequest", Bind<WaitRequest>},
        {"AppLoad_SetTicker", SetTicker},
        {"AppLoad_SetStarted", Bind<SetStarted>},
        {"AppLoad_GetInstance", Bind<GameApp::GetSceneObject>},
        {"PoolManager_LoadData", Bind<GameAppLoad::SceneObjectPool_LoadData>},
    };
    return kFunctions;
}

}  // namespace kw::LuaToAppLoad

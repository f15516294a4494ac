/*
 * Times a thousand calls at a time from one Lua loop, either to a plain C function or to a bound
 * member function, so the loop's own cost is the same in both.
 */
#include <benchmark/benchmark.h>

#include "engine/lua/LuaState.h"
#include "engine/scene/SceneObject.h"
#include "script/binding/LuaRgsHelper.h"

// What the binding layer adds to a call from a script: compare the two figures of one run.
namespace kw {
namespace {

constexpr int kCallsPerRun = 1000;

int Bare(lua_State* L) {
    lua_pushboolean(L, lua_touserdata(L, 1) != nullptr);
    return 1;
}

void CallFromScript(benchmark::State& state, void (*pushFunction)(lua_State*)) {
    const LuaState lua;
    lua_State* L = lua.Handle();
    SceneObject& object = SceneObject::Create("Subject");
    LuaState::Compile(L, "local call, object, count = ... for _ = 1, count do call(object) end", "=bench");
    pushFunction(L);
    Put(L, object, kCallsPerRun);
    while (state.KeepRunningBatch(kCallsPerRun)) {
        // lua_call uses up the chunk and its three arguments, so the originals stay in slots 1 to
        // 4 and copies are passed.
        for (int index = 1; index <= 4; ++index) lua_pushvalue(L, index);
        lua_call(L, 3, 0);
    }
    object.DestroyNow();
}

BENCHMARK_CAPTURE(CallFromScript, BareFunction, [](lua_State* L) { lua_pushcfunction(L, Bare); });
BENCHMARK_CAPTURE(CallFromScript, HostFunction, [](lua_State* L) { SafeCall::Push(L, Bind<&SceneObject::IsActive>); });

}  // namespace
}  // namespace kw

/*
 * Three engine phases walk one shared list of script functions, and each calls those of its own
 * type. The frame phase updates the Lua state first, and the late phase may step the collector
 * after its timers. Once `Unload` has set its flag, no phase runs a timer again.
 */
#include "script/GlobalTimer.h"

#include <algorithm>
#include <utility>

#include "engine/lua/LuaState.h"
#include "foundation/FWDebugUtil.h"
#include "resources/TinyPerf.h"
#include "script/binding/ScriptCalls.h"

namespace kw {

KW_DEFINE_TYPE(GlobalTimer) {}

void GlobalTimer::OnCreate() {
    instance = this;
}

void GlobalTimer::CreateTimer(LuaFunctionRef update, TimerType type) {
    mTimerUpdaters.push_back({type, std::move(update)});
}

void GlobalTimer::Unload() {
    if (!instance) return;
    instance->mTimerUpdaters.clear();
    instance->unloaded = true;
}

// A "trigger" of 50 is stored and returned as 100. An unknown option changes nothing and gives its
// value back.
int GlobalTimer::SetCollectionOption(std::string_view option, int value) {
    if (option == "trigger") return luaGCTrigger = std::clamp(value, 100, 10000);
    if (option == "step") return luaGCStep = std::clamp(value, 2, 4096);
    if (option == "log") luaGCLogEnable = value != 0;
    return value;
}

void GlobalTimer::Update() {
    if (unloaded) return;
    ++tickUpdate;
    if (LuaState* state = LuaToAddonMgr::State()) state->Update();
    RunTimers(TimerType::PerFrame);
}

void GlobalTimer::LateUpdate() {
    if (unloaded) return;
    RunTimers(TimerType::LateFrame);
    if (LuaToAddonMgr::m_L && HostObjects::weakPush > luaGCTrigger) ForceCollection();
}

void GlobalTimer::PhysicsStep() {
    RunTimers(TimerType::PhysicsStep);
}

// Timers that a call creates are appended behind the walk, and wait for the next one.
void GlobalTimer::RunTimers(TimerType type) {
    // Going down from the end, an erase shifts only entries already passed: when index 2 of three
    // goes, 1 and 0 stay put.
    for (std::size_t index = mTimerUpdaters.size(); index-- > 0 && !unloaded;) {
        if (mTimerUpdaters[index].type != type) continue;
        // A copy, since the call may create a timer and so reallocate the vector, or unload and
        // clear it.
        LuaFunctionRef update = mTimerUpdaters[index].update;
        // After an `Unload` during the call the vector is empty, so the erase must not be reached.
        if (RCall<bool>(update) || unloaded) continue;
        update.Dispose();
        mTimerUpdaters.erase(mTimerUpdaters.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

// Until a step finishes a cycle, every frame takes another.
void GlobalTimer::ForceCollection() const {
    const int before = HostObjects::Count();
    {
        const TinyPerf timing("Weak force GC", luaGCLogEnable);
        if (lua_gc(LuaToAddonMgr::m_L, LUA_GCSTEP, luaGCStep)) HostObjects::weakPush = 0;
    }
    const int left = HostObjects::Count();
    if (luaGCLogEnable) FWDebugUtil::Log("Weak force GC diff : {0}/{1}", before - left, left);
}

}  // namespace kw

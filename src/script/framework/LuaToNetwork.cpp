#include "script/framework/LuaToNetwork.h"

#include <unordered_map>

#include "engine/Engine.h"
#include "engine/lua/LuaRef.h"

namespace kw::LuaToNetwork {
namespace {

// The host never calls them: it keeps them alive, one under each key.
struct LuaGlobalEvent {
    static inline std::unordered_map<int, LuaRef> mLuaHandlers;
};
[[maybe_unused]] const bool kStartsAgain = StartsAgainEachRun(LuaGlobalEvent::mLuaHandlers);

int InsertEvent(lua_State* L) {
    lua_settop(L, 2);
    LuaGlobalEvent::mLuaHandlers[Get<int>(L, 1)] = LuaRef(L, 2);
    return 0;
}

}  // namespace

std::span<const RgsScope::Function> Functions() {
    static constexpr RgsScope::Function kFunctions[] = {{"_Internal_InsertEvent", InsertEvent}};
    return kFunctions;
}

}  // namespace kw::LuaToNetwork

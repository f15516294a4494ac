/*
 * Drives the update script through a Lua stack whose slot 1 carries the run from one call to the
 * next. Load puts a chunk there, RunStep consumes it, and AskForNextStep fills the slot again with
 * a function to run or a number that ExitCode reads. Notifications work above that slot and leave
 * it as it was.
 */
#include "app/updater/UpdateScript.h"

#include "app/updater/UpdateAuxFunc.h"
#include "app/updater/UpdateTask.h"
#include "engine/core/Math.h"
#include "engine/lua/Lua.h"

namespace kw {
namespace {

// Between calls the pending value is all that the stack holds.
constexpr int kPending = 1;

}  // namespace

UpdateScript::UpdateScript() {
    lua_State* L = mState.Handle();
    if (LuaState::Compile(L, "cjson = require 'cjson'", "=updater")) lua_pcall(L, 0, 0, 0);
    lua_settop(L, 0);
    UpdateAuxFunc::Register(L);
}

void UpdateScript::Load(std::string_view script, std::string_view extraScript) {
    lua_State* L = mState.Handle();
    lua_settop(L, 0);
    if (script.empty()) return;
    if (!LuaState::Compile(L, extraScript, "updater_extra") || lua_pcall(L, 0, 0, 0) != 0) return lua_settop(L, 0);
    LuaState::Compile(L, script, "updateScript");
}

bool UpdateScript::RunStep() {
    lua_State* L = mState.Handle();
    // The call pops the step and keeps no results, so a success leaves the stack empty, and
    // AskForNextStep relies on that to get its callback into slot 1.
    return lua_isfunction(L, kPending) && lua_pcall(L, 0, 0, 0) == 0;
}

void UpdateScript::AskForNextStep(const UpdateTask* task) {
    lua_State* L = mState.Handle();
    LuaRaw::GetField(L, LUA_GLOBALSINDEX, "onDownloadFinished");
    if (!lua_isfunction(L, kPending)) return;
    if (task) {
        lua_pushboolean(L, task->hasError());
        LuaRaw::PushText(L, task->errstr());
    } else {
        // Pads the stack to 3 slots, the function and two nils, so the call below has its two
        // arguments without a task too.
        lua_settop(L, kPending + 2);
    }

    // A function that is thrown as an error is no step.
    if (lua_pcall(L, 2, 1, 0) != 0 && lua_isfunction(L, kPending)) lua_settop(L, 0);
}

std::optional<int> UpdateScript::ExitCode() const {
    lua_State* L = mState.Handle();
    // The type is tested, not lua_isnumber, which would also accept a string such as "1".
    if (lua_type(L, kPending) != LUA_TNUMBER) return std::nullopt;
    return Saturate<int>(lua_tonumber(L, kPending));
}

void UpdateScript::OnProgress(std::uint64_t bytes) {
    lua_pushnumber(mState.Handle(), static_cast<lua_Number>(bytes));
    Notify("onProgress");
}

void UpdateScript::OnDialogButtonClick(std::string_view name) {
    LuaRaw::PushText(mState.Handle(), name);
    Notify("onDialogButtonClick");
}

void UpdateScript::Notify(std::string_view function) {
    lua_State* L = mState.Handle();
    // The argument is already pushed: with a pending value the stack holds 2, so top is 1, and the
    // last line drops everything above it, an error message included.
    const int top = lua_gettop(L) - 1;
    LuaRaw::GetField(L, LUA_GLOBALSINDEX, function);
    lua_insert(L, -2);
    if (lua_isfunction(L, -2)) lua_pcall(L, 1, 0, 0);
    lua_settop(L, top);
}

}  // namespace kw

#include <optional>
#include <string>

#include "app/scenes/LocalSave.h"
#include "board/BlockGameSave.h"
#include "engine/lua/Lua.h"
#include "script/binding/LuaRgsHelper.h"
#include "script/binding/ScriptCalls.h"

namespace kw::LocalSave {
namespace {

int GetBlockGameSave(lua_State* L) {
    const std::string& text = BlockGameSave::GetInstance().mBlockGameSave;
    return text.empty() ? Put(L, false) : Put(L, true, text);
}

std::string GetUpLoadStream() {
    return BlockGameSave::GetInstance().Serialize();
}

std::optional<std::string> GetSaveFile() {
    const std::string& file = BlockGameSave::GetInstance().Source();
    return file.empty() ? std::nullopt : std::optional(file);
}

bool EnsureSaved() {
    return BlockGameSave::GetInstance().EnsureSaved();
}

// The scripts' judge answers a number of faults, 0 for a text that proves whole, or false for one that holds no
// progress at all, and then the reason. A judge that fails, or answers anything else, leaves the text to the host.
std::optional<BlockGameSave::Verdict> AskScripts(const LuaFunctionRef& judge, const std::string& text) {
    lua_State* L = LuaToAddonMgr::m_L;
    if (!judge || !L) return std::nullopt;
    const GuardStack guard(L);
    const int top = PCallCreate(L, judge);
    Put(L, text);
    PCall(L, top, 1, 2);
    BlockGameSave::Verdict verdict;
    if (lua_isnumber(L, -2)) {
        verdict.isProgress = true;
        verdict.faults = static_cast<int>(lua_tonumber(L, -2));
    } else if (!(lua_isboolean(L, -2) && !lua_toboolean(L, -2))) {
        return std::nullopt;
    }
    if (lua_type(L, -1) == LUA_TSTRING) verdict.reason = lua_tostring(L, -1);
    return verdict;
}

void SetJudge(const LuaFunctionRef& judge) {
    if (!judge) return BlockGameSave::SetJudge(nullptr);
    BlockGameSave::SetJudge([judge](const std::string& text) { return AskScripts(judge, text); });
}

}  // namespace

void Register(lua_State* L) {
    RgsM(L, libName)
        .Functions({
            {"SetGameSaveToJson", Bind<ClickToBlockGameSave>},
            {"GetBlockGameSave", GetBlockGameSave},
            {"GetUpLoadStream", Bind<GetUpLoadStream>},
            {"SyncLoadDataStream", Bind<SyncLoadDataStream>},
            {"ClickToSyncGameLogic", [](lua_State*) { return 0; }},
            {"SetJudge", Bind<SetJudge>},
            {"GetSaveFile", Bind<GetSaveFile>},
            {"EnsureSaved", Bind<EnsureSaved>},
        });
}

}  // namespace kw::LocalSave

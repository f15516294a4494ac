#include "script/tables/LuaToMB.h"

#include <optional>

#include "engine/Engine.h"
#include "resources/tables/MBLoadAux.h"
#include "script/binding/LuaRgsHelper.h"
#include "script/tables/MBBuilder.h"
#include "script/tables/MBValues.h"

namespace kw::LuaToMB {
namespace {

// A script adds a field of its own by storing a code under its name, and a function under that code. Reading the
// field gives the function itself, or from the second code on its result for the row.
constexpr int kFirstMethodCode = 10001;
constexpr int kFirstGetterCode = 11001;

// Of all calls of `Load` until the next `Clear`.
std::optional<Context> gContext;
[[maybe_unused]] const bool kStartsAgain = StartsAgainEachRun(gContext);  // its state closes with the run

int Load(lua_State* L) {
    if (!gContext) gContext.emplace(L);
    return gContext->LoadConfig(L, Get<std::string_view>(L, 1)) ? Context::kResults : 0;
}

int LoadData(lua_State* L) {
    return Context(L).LoadData(L, Get<std::string_view>(L, 1), Get<std::string>(L, 2)) ? Context::kResults : 0;
}

// Hurries a running load. The first result is always true; the second tells that the load is over, which `_PreloadMB`
// cannot, as a broken table never turns up there.
int LoadCheck(lua_State* L) {
    return Put(L, true, MBLoadAux::LoadCheck());
}

void Clear() {
    gContext.reset();
}

MBLuaLine* FindLine(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TUSERDATA || lua_objlen(L, index) != sizeof(MBLuaLine)) return nullptr;
    return static_cast<MBLuaLine*>(lua_touserdata(L, index));
}

int PushVirtualField(lua_State* L, int fields, int code) {
    if (code < kFirstMethodCode) return Put(L, nullptr);
    lua_rawgeti(L, fields, code);
    if (!lua_isfunction(L, -1)) return Put(L, nullptr);
    if (code >= kFirstGetterCode) {
        lua_pushvalue(L, 1);
        lua_call(L, 1, 1);
    }
    return 1;
}

int Index(lua_State* L) {
    constexpr int kFields = 3;
    constexpr int kColumn = 4;
    lua_settop(L, 2);
    if (lua_type(L, 1) != LUA_TUSERDATA) throw ScriptError("bad MBLuaLine self pointer");
    const MBLuaLine* line = FindLine(L, 1);
    if (!line) throw ScriptError("bad MBLuaLine size");
    if (line->index < 0) throw ScriptError(fmt::format("bad MBLuaLine index : {}", line->index));
    if (!lua_getmetatable(L, 1)) throw ScriptError("bad MBLuaLine metatable");

    lua_pushvalue(L, 2);
    lua_rawget(L, kFields);
    if (lua_type(L, kColumn) == LUA_TNUMBER) return PushVirtualField(L, kFields, Get<int>(L, kColumn));
    PushCell(L, kColumn, line->index);
    return 1;
}

int GetCell(lua_State* L) {
    PushCell(L, 2, Get<int>(L, 1));
    return 1;
}

// Points the row of argument 1 at that of argument 2, which may belong to another table.
int CopyLine(lua_State* L) {
    MBLuaLine* target = FindLine(L, 1);
    const MBLuaLine* source = FindLine(L, 2);
    const bool areRows = target && source && target->mark == kValueMark && source->mark == kValueMark;
    if (areRows && lua_getmetatable(L, 2)) {
        target->index = source->index;
        lua_setmetatable(L, 1);
    }
    return 0;
}

}  // namespace

void Register(lua_State* L) {
    RgsM(L, "Tolmen.MB")
        .Functions({
            {"Load", Load},
            {"LoadData", LoadData},
            {"LoadCheck", LoadCheck},
            {"Clear", Bind<Clear>},
            {"Index", Index},
            {"GetCell", GetCell},
            {"CopyLine", CopyLine},
        });
    RegisterValues(L);
}

}  // namespace kw::LuaToMB

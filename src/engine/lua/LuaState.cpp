#include "engine/lua/LuaState.h"

#include <new>

#include "engine/Engine.h"
#include "engine/core/Object.h"
#include "engine/lua/HostObjects.h"
#include "engine/lua/Lua.h"

extern "C" {
int luaopen_cjson(lua_State* L);
int luaopen_cjson_safe(lua_State* L);
}

namespace kw {
namespace {

char gOwnerKey;

int ImportType(lua_State* L) {
    const Type* type = Type::Find(LuaRaw::ToText(L, 1));
    HostObjects::Push(L, HostObject::Lasting(type));
    return 1;
}

// The standard one would end the process in the middle of a frame, under its running threads.
int Exit(lua_State*) {
    Engine::RequestQuit();
    return 0;
}

void SetGlobalFunction(lua_State* L, const char* name, lua_CFunction function) {
    LuaRaw::PushFunction(L, name, function);
    lua_setglobal(L, name);
}

}  // namespace

LuaState::LuaState() : mState(luaL_newstate()), mQueue(std::make_shared<LuaRefQueue>(mState)) {
    if (!mState) throw std::bad_alloc();
    lua_pushlightuserdata(mState, &gOwnerKey);
    lua_pushlightuserdata(mState, this);
    lua_rawset(mState, LUA_REGISTRYINDEX);

    luaL_openlibs(mState);
    InstallModuleLoaders();
    SetGlobalFunction(mState, "print", Print);
    SetGlobalFunction(mState, "dofile", DoFile);
    SetGlobalFunction(mState, "import_type", ImportType);

    const GuardStack guard(mState);
    LuaRaw::PushTablePath(mState, "os");
    LuaRaw::PushFunction(mState, "exit", Exit);
    LuaRaw::SetField(mState, -2, "exit");
}

LuaState::~LuaState() {
    mQueue->Close();
    lua_close(mState);
}

LuaState& LuaState::Of(lua_State* L) {
    lua_pushlightuserdata(L, &gOwnerKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    auto* owner = static_cast<LuaState*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return *owner;
}

void LuaState::Start() {
    const GuardStack guard(mState);
    Compile(mState, "require 'System.Global' require 'System.Main' Main()", "=start");
    LuaFunctionRef(mState, -1).Call(mState);
}

bool LuaState::Compile(lua_State* L, std::string_view source, const std::string& chunkName) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (source.starts_with(kByteOrderMark)) source.remove_prefix(kByteOrderMark.size());
    return luaL_loadbuffer(L, source.data(), source.size(), chunkName.c_str()) == 0;
}

bool LuaState::DecodesToTable(std::string_view json) {
    const std::unique_ptr<lua_State, void (*)(lua_State*)> state(luaL_newstate(), lua_close);
    lua_State* L = state.get();
    if (!L) throw std::bad_alloc();
    lua_pushcfunction(L, luaopen_cjson_safe);
    if (lua_pcall(L, 0, 1, 0) != 0) throw std::bad_alloc();
    lua_getfield(L, -1, "decode");
    lua_pushlstring(L, json.data(), json.size());
    return lua_pcall(L, 1, 1, 0) == 0 && lua_type(L, -1) == LUA_TTABLE;
}

// Of the standard loaders only the first, that of `package.preload`, stays: scripts never come from the file system.
void LuaState::InstallModuleLoaders() {
    lua_State* L = mState;
    const GuardStack guard(L);
    LuaRaw::PushTablePath(L, "package.preload");
    lua_pushcfunction(L, luaopen_cjson);
    LuaRaw::SetField(L, -2, "cjson");
    lua_pushcfunction(L, luaopen_cjson_safe);
    LuaRaw::SetField(L, -2, "cjson.safe");

    LuaRaw::PushTablePath(L, "package.loaders");
    for (int loader = static_cast<int>(lua_objlen(L, -1)); loader > 2; --loader) {
        lua_pushnil(L);
        lua_rawseti(L, -2, loader);
    }
    LuaRaw::PushFunction(L, "require", FindModule);
    lua_rawseti(L, -2, 2);
}

int LuaState::Print(lua_State* L) {
    std::string line = "LUA: ";
    for (int argument = 1, count = lua_gettop(L); argument <= count; ++argument) {
        lua_getglobal(L, "tostring");
        lua_pushvalue(L, argument);
        lua_call(L, 1, 1);
        if (argument > 1) line += '\t';
        line += LuaRaw::ToText(L, -1);
        lua_pop(L, 1);
    }
    if (const Printer& printer = Of(L).mPrinter) printer(line);
    return 0;
}

bool LuaState::PushFile(lua_State* L, const std::string& name) {
    const FileLoader& loader = Of(L).mLoader;
    const std::optional<std::string> source = loader ? loader(name) : std::nullopt;
    if (!source) return false;
    if (!Compile(L, *source, name)) throw ScriptError(LuaRaw::ErrorMessage(L));
    return true;
}

int LuaState::DoFile(lua_State* L) {
    const std::string name(LuaRaw::ToText(L, 1));
    lua_settop(L, 0);
    if (!PushFile(L, name)) throw ScriptError("cannot open " + name);
    lua_call(L, 0, LUA_MULTRET);
    return lua_gettop(L);
}

int LuaState::FindModule(lua_State* L) {
    const std::string name(LuaRaw::ToText(L, 1));
    if (!PushFile(L, name)) LuaRaw::PushText(L, "\n\tno packaged script '" + name + "'");
    return 1;
}

}  // namespace kw

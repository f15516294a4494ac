/*
 * Creates the Lua state, registers the host's classes and runs each addon's files in a table of
 * its own. `GetModule` takes an addon from None through Loading to Loaded, or to Failed when its
 * table can't be made. A host call builds up the Lua stack in a fixed order: traceback handler,
 * function, arguments; `CallFunction` then finds the handler by counting down from the top. The
 * state, the addon records and the script class names are shared by the whole file, and `m_L` is
 * the thread they are used on.
 */
#include "script/LuaToAddonMgr.h"

#include <memory>
#include <utility>

#include "app/GameApp.h"
#include "engine/Engine.h"
#include "engine/core/Text.h"
#include "engine/lua/LuaState.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "foundation/FWDebugUtil.h"
#include "resources/PkgBundleMgr.h"
#include "resources/TinyPerf.h"
#include "script/GlobalTimer.h"
#include "script/LuaToAddon.h"
#include "script/Registrars.h"
#include "script/binding/Converters.h"

namespace kw {
namespace {

constexpr std::string_view kScriptExtension = ".bytes";

std::unique_ptr<LuaState> gState;
TextMap<AddonStruct> gAddons;
TextMap<const Type*> gScriptClasses;

// The metatable of every addon's table, through which its code sees the globals.
LuaTableRef gModuleMetatable;

void CreateModuleMetatable(lua_State* L) {
    const GuardStack guard(L);
    lua_newtable(L);
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    LuaRaw::SetField(L, -2, "__index");
    gModuleMetatable = {L, -1};
}

// Expects the addon's table on top of the stack and leaves it there. Names missing from it are
// looked up in the globals, while new ones are written to the table itself.
void PrepareModuleTable(lua_State* L) {
    gModuleMetatable.Push(L);
    lua_setmetatable(L, -2);
    lua_pushvalue(L, -1);
    LuaRaw::SetField(L, -2, "_M");
}

// A file that can't be loaded or fails while running is logged and passed over. The addon's later
// files still run, and it still ends as Loaded.
void RunFile(const AddonStruct& module, const std::string& file) {
    lua_State* L = LuaToAddonMgr::m_L;
    const GuardStack guard(L);
    LuaRaw::PushTraceback(L);
    if (!LuaToAddonMgr::LoadRawFile(file, kScriptExtension)) {
        FWDebugUtil::LogError("[LuaToAdodnMgr] failed load file {0} in module {1}", file, module.m_Name);
        return;
    }
    module.m_Ref_Module.Push(L);
    // Makes the addon's table the chunk's environment, so the globals that the file defines land
    // there. This also pops the table, which leaves the chunk on top and the handler at -2 for the
    // call.
    lua_setfenv(L, -2);
    if (lua_pcall(L, 0, 0, -2) != 0) {
        FWDebugUtil::LogError("[LuaToAdodnMgr] failed call file {0} in module {1}, err :\n{2}", file, module.m_Name,
                              Shorten(LuaRaw::ErrorMessage(L)));
    }
}

}  // namespace

void LuaToAddonMgr::Init() {
    if (gState || !GameApp::mInstance || GameApp::mInstance->m_GamePlay == GameApp::GameChoose::Browse) return;

    gState = std::make_unique<LuaState>();
    m_L = gState->Handle();
    // Subscribed ahead of `Start`, which may throw, so that a state that failed to boot is closed
    // at shutdown too.
    Engine::ShuttingDown().Subscribe(Close);
    gState->SetFileLoader(ReadLuaFile);
    gState->SetPrinter([](std::string_view line) { FWDebugUtil::Log(line); });
    {
        const TinyPerf timing("Lua start");
        gState->Start();
    }
    // Has to come before the first `GetModule`, which puts this metatable on an addon's table.
    CreateModuleMetatable(m_L);
    AddType("MeshRenderer", Renderer::StaticType());  // here every renderer draws a mesh
    InjectLibToScript(m_L);
    LoadCoreModule();
}

void LuaToAddonMgr::LoadCoreModule() {
    // Only records names and files. The files run when `GetModule` is first asked for the addon,
    // as it is for "lua_core" below.
    for (auto& [name, files] : LuaToAddon::LoadModules()) AddModule(name, std::move(files));
    GameApp::GetSceneObject()->AddComponent<GlobalTimer>();
    if (!GetModule("lua_core")) FWDebugUtil::LogError("failed load lua_core");
}

// Finalisers may still call the host while the state closes, so the addons go last.
void LuaToAddonMgr::Close() {
    gState.reset();
    m_L = nullptr;
    AddonLoadedCallback = nullptr;
    gAddons.clear();
}

LuaState* LuaToAddonMgr::State() {
    return gState.get();
}

AddonStruct* LuaToAddonMgr::FindModule(std::string_view name) {
    const auto found = gAddons.find(name);
    return found == gAddons.end() ? nullptr : &found->second;
}

void LuaToAddonMgr::AddModule(const std::string& name, std::vector<std::string> files) {
    // Replaces the whole record, so its state is None again and the next `GetModule` runs the new
    // files.
    gAddons[name] = {name, std::move(files)};
}

AddonStruct* LuaToAddonMgr::GetModule(std::string_view name) {
    AddonStruct* module = FindModule(name);
    if (!module || module->m_LoadState == AddonStruct::State::Failed) return nullptr;
    // An addon that is still Loading is returned as well. Two addons whose files ask for each
    // other therefore don't recurse; the second sees the first one's table as far as it has been
    // filled.
    if (module->m_LoadState != AddonStruct::State::None) return module;

    // Failed is final for this record: later calls return null without another try.
    if (!LuaRaw::PushTablePath(m_L, name, PrepareModuleTable)) {
        module->m_LoadState = AddonStruct::State::Failed;
        return nullptr;
    }
    // Must be set before the files run, since `LoadModuleScript` returns at once without it and
    // `RunFile` uses it as the environment.
    module->m_Ref_Module = {m_L, -1};
    lua_pop(m_L, 1);
    LoadModuleScript(*module);
    return module;
}

void LuaToAddonMgr::LoadModuleScript(AddonStruct& module) {
    if (!module.m_Ref_Module || module.m_LoadState == AddonStruct::State::Loading) return;
    module.m_LoadState = AddonStruct::State::Loading;
    for (const std::string& file : module.m_Files) RunFile(module, file);
    module.m_LoadState = AddonStruct::State::Loaded;

    // A copy, since the callback may replace itself.
    if (const auto callback = AddonLoadedCallback) callback(module.m_Name);
}

bool LuaToAddonMgr::LoadRawFile(std::string_view file, std::string_view extension) {
    const RawData source = PkgBundleMgr::ABLoadRaw(file, extension);
    if (!source.valid()) {
        FWDebugUtil::LogError("PkgBundleMgr.ABLoadRaw : failed open file {0}", file);
        return false;
    }
    constexpr std::size_t kFolderLength = std::string_view("lua/src/").size();
    // The cut goes by length alone. "lua/src/ui/main" with ".bytes" gives the chunk name
    // "ui/main.bytes", and a path of fewer than eight characters stays whole.
    if (file.size() >= kFolderLength) file.remove_prefix(kFolderLength);
    return LoadBuffer(source.bytes(), fmt::format("{}{}", file, extension));
}

bool LuaToAddonMgr::LoadBuffer(std::string_view source, const std::string& chunkName) {
    if (LuaState::Compile(m_L, source, chunkName)) return true;
    FWDebugUtil::LogError("LuaToAddonMgr.LoadBuffer : failed load file {0}, err :\n{1}", chunkName,
                          Shorten(LuaRaw::ErrorMessage(m_L)));
    // A failed compile leaves its message on the stack; without this pop the caller would find it
    // in place of a chunk.
    lua_pop(m_L, 1);
    return false;
}

std::optional<std::string> LuaToAddonMgr::ReadLuaFile(std::string_view name) {
    // The ending has to go before the dots become slashes: "a.b.lua" turns into "a.b" and then
    // "lua/lib/a/b", where the other order would give "a/b/lua".
    if (ToLower(name).ends_with(".lua")) name = name.substr(0, name.rfind('.'));
    return PkgBundleMgr::ABLoadBytes("lua/lib/" + ReplaceAll(name, ".", "/"), kScriptExtension);
}

void LuaToAddonMgr::Call(std::string_view module, std::string_view function, const ScriptArgs& arguments) {
    if (CallCheck(module, function)) CallFunction(ReadyCall(arguments), 0);
}

bool LuaToAddonMgr::CallModuleFunction(const AddonStruct* module, const LuaTableRef& self, std::string_view function,
                                       const ScriptArgs& arguments) {
    if (!CallCheck(module, function)) return false;
    self.Push(m_L);
    // `self` counts as the first argument, so two arguments make a call with three.
    CallFunction(1 + ReadyCall(arguments), 0);
    return true;
}

bool LuaToAddonMgr::CallCheck(const AddonStruct* module, std::string_view function) {
    // `m_L` is tested first because callers keep `module` pointers, and after `Close` the records
    // behind them are gone.
    if (!m_L || !module || !module->m_Ref_Module) return false;
    LuaRaw::PushTraceback(m_L);
    module->m_Ref_Module.Push(m_L);
    LuaRaw::GetField(m_L, -1, function);
    // Takes the addon's table out from between the handler and the function, which must be
    // neighbours for `CallFunction`.
    lua_remove(m_L, -2);
    if (lua_isfunction(m_L, -1)) return true;
    lua_pop(m_L, 2);
    return false;
}

bool LuaToAddonMgr::CallCheck(std::string_view module, std::string_view function) {
    if (!m_L) return false;
    // Unlike the overload above, this may load the addon and run its files before the function is
    // looked up.
    const AddonStruct* record = GetModule(module);
    if (CallCheck(record, function)) return true;
    if (record) {
        FWDebugUtil::LogError("Call check : bad function {0} in module {1}", function, module);
    } else {
        FWDebugUtil::LogError("Call check : failed get module {0}", module);
    }
    return false;
}

int LuaToAddonMgr::ReadyCall(const ScriptArgs& arguments) {
    for (const ScriptArg& argument : arguments) Put(m_L, argument);
    return static_cast<int>(arguments.size());
}

bool LuaToAddonMgr::CallFunction(int arguments, int results) {
    // With the handler at 5, the function at 6 and two arguments at 7 and 8, this is 8 - 2 - 1 =
    // 5. A wrong argument count would pick another slot as the handler.
    const int handler = lua_gettop(m_L) - arguments - 1;
    if (lua_pcall(m_L, arguments, results, handler) == 0) {
        lua_remove(m_L, handler);
        return true;
    }
    const std::string message = LuaRaw::ErrorMessage(m_L);
    // Drops the error message and the handler together, so a failed call leaves the stack as it
    // was before `CallCheck`.
    lua_settop(m_L, handler - 1);

    // All that LuaJIT tells of an exception that no guarded entry has caught.
    if (message == "C++ exception") {
        FWDebugUtil::LogError("failed call lua function with exception : {0}\ntraceback :\n{1}", message,
                              GetTraceback());
    } else {
        FWDebugUtil::LogError("failed call lua function : {0}", message);
    }
    return false;
}

std::string LuaToAddonMgr::GetTraceback() {
    constexpr std::size_t kMostLines = 9;
    std::vector<std::string> lines;
    lua_Debug level;
    for (int depth = 0; lines.size() < kMostLines && lua_getstack(m_L, depth, &level); ++depth) {
        lua_getinfo(m_L, "nSlu", &level);
        // Levels of C functions have no current line. They are skipped and don't count towards the
        // nine.
        if (level.currentline <= 0) continue;
        lines.push_back(Format("    {0}({1}) : {2} {3} {4}", level.source, level.currentline, level.name,
                               level.namewhat, level.what));
    }
    return fmt::to_string(fmt::join(lines, "\n"));
}

void LuaToAddonMgr::CollectGarbage() {
    if (!gState) return;
    gState->Update();
    lua_gc(m_L, LUA_GCCOLLECT, 0);
}

const Type* LuaToAddonMgr::GetType(std::string_view name) {
    // Names given to `AddType` win over the host's own, so "MeshRenderer" finds `Renderer`.
    const auto found = gScriptClasses.find(name);
    return found == gScriptClasses.end() ? Type::Find(name) : found->second;
}

void LuaToAddonMgr::AddType(std::string_view scriptName, const Type& type) {
    // Keeps the address, so the type must outlive the lookups. A second type under the same name
    // replaces the first.
    gScriptClasses[std::string(scriptName)] = &type;
}

}  // namespace kw

#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/lua/LuaRef.h"
#include "foundation/ScriptArg.h"

namespace kw {

class LuaState;

// An addon of the manifest: script files that run in one table, which is also the global of its dotted name.
struct AddonStruct {
    enum class State { None, Loading, Loaded, Failed };

    std::string m_Name;
    std::vector<std::string> m_Files;
    LuaTableRef m_Ref_Module;  // empty until the addon is first used
    State m_LoadState = State::None;
};

// The script host: owns the game's Lua state and its addons. Failures of loading and calling are logged, never thrown.
class LuaToAddonMgr {
public:
    // The current Lua thread: the one that called the running host function, else the main one. Null until `Init` and
    // after the engine has shut down. Read it for every use; never keep it.
    static inline lua_State* m_L = nullptr;

    // Called with an addon's name after each run of its files.
    static inline std::function<void(std::string_view)> AddonLoadedCallback;

    // Creates the state, registers all modules and classes and loads "lua_core". Does nothing when it has run before,
    // without an app object and in Browse mode. Throws when the boot scripts fail.
    static void Init();

    // Null whenever `m_L` is.
    static LuaState* State();

    // Loads the addon on first use. Null when the manifest lacks it or its name meets a global that is no table.
    static AddonStruct* GetModule(std::string_view name);

    // The record of an addon, in whatever state; null when the manifest lacks it.
    static AddonStruct* FindModule(std::string_view name);

    // Enters an addon as the manifest does, in place of one of that name.
    static void AddModule(const std::string& name, std::vector<std::string> files);

    // Runs the addon's files (again) in its table, unless they are running already.
    static void LoadModuleScript(AddonStruct& module);

    // These two push the compiled chunk, or log and push nothing.
    static bool LoadRawFile(std::string_view file, std::string_view extension);
    static bool LoadBuffer(std::string_view source, const std::string& chunkName);

    // The source of a library script, named as for `require`.
    static std::optional<std::string> ReadLuaFile(std::string_view name);

    // Logs when the addon or the function is missing.
    static void Call(std::string_view module, std::string_view function, const ScriptArgs& arguments = {});

    // Calls `function(self, arguments...)` if there is such an addon and it has the function.
    static bool CallModuleFunction(const AddonStruct* module, const LuaTableRef& self, std::string_view function,
                                   const ScriptArgs& arguments = {});

    // A call by hand: `CallCheck` pushes the traceback handler and the function, or nothing; the caller pushes the
    // arguments; `CallFunction` takes all of that off and leaves the results, or nothing when the call fails.
    static bool CallCheck(const AddonStruct* module, std::string_view function);
    static bool CallCheck(std::string_view module, std::string_view function);
    static int ReadyCall(const ScriptArgs& arguments);
    static bool CallFunction(int arguments, int results);

    // The innermost script levels of the current thread, a line each.
    static std::string GetTraceback();

    // A full collection of the script heap.
    static void CollectGarbage();

    // A host type by the name of its script class or by its own.
    static const Type* GetType(std::string_view name);
    static void AddType(std::string_view scriptName, const Type& type);

private:
    static void LoadCoreModule();
    static void Close();
};

}  // namespace kw

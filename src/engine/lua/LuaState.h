#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/lua/LuaRef.h"

namespace kw {

// A Lua state with the standard libraries. `require` finds "cjson", "cjson.safe" and what the file loader gives.
class LuaState {
public:
    // The source of the script that `require` or `dofile` was given the name of.
    using FileLoader = std::function<std::optional<std::string>(std::string_view name)>;
    using Printer = std::function<void(std::string_view line)>;

    LuaState();
    LuaState(const LuaState&) = delete;
    LuaState& operator=(const LuaState&) = delete;
    ~LuaState();

    // The owner of any of its Lua threads.
    static LuaState& Of(lua_State* L);

    lua_State* Handle() const { return mState; }

    void SetFileLoader(FileLoader loader) { mLoader = std::move(loader); }

    // Gets what `print` writes: "LUA: " and the arguments, joined by tabs. Without a printer it is dropped.
    void SetPrinter(Printer printer) { mPrinter = std::move(printer); }

    // Runs the boot scripts "System.Global" and "System.Main", then their global `Main`. Throws LuaCallError.
    void Start();

    // Once a frame: releases the references of the handles that were dropped.
    void Update() { mQueue->Drain(); }
    const std::shared_ptr<LuaRefQueue>& ReleaseQueue() const { return mQueue; }

    // Compiles a source, less its byte-order mark. Pushes the chunk, or the error message and returns false.
    static bool Compile(lua_State* L, std::string_view source, const std::string& chunkName);

    // Whether the scripts' JSON decoder ("cjson.safe") reads the text as a table, in a state of its own.
    static bool DecodesToTable(std::string_view json);

private:
    static int Print(lua_State* L);
    static int DoFile(lua_State* L);
    static int FindModule(lua_State* L);
    static bool PushFile(lua_State* L, const std::string& name);

    void InstallModuleLoaders();

    lua_State* mState;
    std::shared_ptr<LuaRefQueue> mQueue;
    FileLoader mLoader;
    Printer mPrinter;
};

}  // namespace kw

#pragma once

#include <string>
#include <string_view>

#include "script/LuaToAddonMgr.h"
#include "script/binding/Converters.h"
#include "support/EngineTest.h"

namespace kw {

// The real game from base.apk, for tests that prepare its files and start it themselves.
class BootTest : public EngineTest {
protected:
    BootTest();

    // Creates the first scene and steps until the app has started and the data tables are loaded. The scripts open no
    // scene: support/ScreensTest.h has the game as a player sees it.
    void Boot();

    // Puts a file under "res/", where it stands in for the packed asset: "lua/src/appload/appload.bytes".
    void WriteOverride(const std::string& file, std::string_view text) const;

    // Enters an addon of one file, as if the manifest listed it. After `Boot`.
    void AddAddon(const std::string& name, std::string_view source) const;

    // Runs statements or an expression with the globals as environment; an error fails the test. Returns the results,
    // each through `tostring`, joined by ", ".
    static std::string Lua(std::string_view code);

    // The first result, converted.
    template <class T>
    static T Eval(std::string_view code) {
        lua_State* L = LuaToAddonMgr::m_L;
        const GuardStack guard(L);
        const int first = lua_gettop(L) + 1;
        PushResults(code);
        return Get<T>(L, first);
    }

    // The error that the code raises, without a traceback; "" when it raises none.
    static std::string LuaError(std::string_view code);

    template <class T>
    static void SetGlobal(std::string_view name, const T& value) {
        Put(LuaToAddonMgr::m_L, value);
        LuaRaw::SetField(LuaToAddonMgr::m_L, LUA_GLOBALSINDEX, name);
    }

private:
    static void PushResults(std::string_view code);
};

// The game, booted.
class GameTest : public BootTest {
protected:
    void SetUp() override;
};

}  // namespace kw

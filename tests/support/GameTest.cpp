/*
 * Boots the game on the test engine and runs script code in it. Boot() has to finish before
 * scripts can run, since they need the state that it waits for; GameTest does this in SetUp(),
 * while BootTest leaves the call to the test, so that overrides and addons can be written first.
 */
#include "support/GameTest.h"

#include "app/GameApp.h"
#include "app/GameAppLoad.h"
#include "engine/core/Files.h"
#include "engine/lua/LuaState.h"
#include "foundation/GameGlobal.h"
#include "resources/tables/MBLoadAux.h"

namespace kw {
namespace {

// Pushes the code as a function, or the reason why it is none.
bool Compile(lua_State* L, std::string_view code) {
    // Tried as an expression first, so "1 + 1" gives its value. "x = 1" does not compile that way;
    // its error is popped and the code is compiled as it stands.
    if (LuaState::Compile(L, fmt::format("return {}", code), "=test")) return true;
    lua_pop(L, 1);
    return LuaState::Compile(L, code, "=test");
}

}  // namespace

BootTest::BootTest() {
    std::filesystem::create_directories(mDataDir / "res");
}

void BootTest::Boot() {
    GameApp::LoadFirstScene(GameApp::GameChoose::Develop);
    ASSERT_TRUE(StepUntil([] { return LuaToAddonMgr::m_L != nullptr; })) << "the script host did not start";
    // Done between the two waits, so that the module's Flow.Start is already empty when the boot
    // goes on.
    if (LuaToAddonMgr::FindModule("game")) Lua("Tolmen.LoadModule('game') Flow.Start = function() end");
    const auto isDone = [] { return GameGlobal::IsAppStarted && !GameAppLoad::Instance() && MBLoadAux::LoadCheck(); };
    ASSERT_TRUE(StepUntil(isDone)) << "the game did not boot";
}

void BootTest::WriteOverride(const std::string& file, std::string_view text) const {
    const Files::Path path = mDataDir / "res" / file;
    std::filesystem::create_directories(path.parent_path());
    Files::Replace(path, text);
}

void BootTest::AddAddon(const std::string& name, std::string_view source) const {
    const std::string file = "lua/src/test/" + name;
    WriteOverride(file + ".bytes", source);
    LuaToAddonMgr::AddModule(name, {file});
}

void BootTest::PushResults(std::string_view code) {
    lua_State* L = LuaToAddonMgr::m_L;
    LuaRaw::PushTraceback(L);
    const int handler = lua_gettop(L);
    // The handler sits below the function. Removing it at the end leaves just the results, and
    // after an error nothing.
    if (!Compile(L, code) || lua_pcall(L, 0, LUA_MULTRET, handler) != 0) {
        ADD_FAILURE() << code << '\n' << LuaRaw::ErrorMessage(L);
        lua_settop(L, handler);
    }
    lua_remove(L, handler);
}

std::string BootTest::Lua(std::string_view code) {
    lua_State* L = LuaToAddonMgr::m_L;
    const GuardStack guard(L);
    const int first = lua_gettop(L) + 1;
    PushResults(code);
    std::vector<std::string> texts;
    // The last index is fixed beforehand, because each turn leaves one more string on the stack.
    // "1, nil" becomes the text "1, nil"; code without results gives an empty one.
    for (int result = first, last = lua_gettop(L); result <= last; ++result) {
        lua_getglobal(L, "tostring");
        lua_pushvalue(L, result);
        lua_pcall(L, 1, 1, 0);
        texts.push_back(Get<std::string>(L, -1));
    }
    return fmt::to_string(fmt::join(texts, ", "));
}

std::string BootTest::LuaError(std::string_view code) {
    lua_State* L = LuaToAddonMgr::m_L;
    const GuardStack guard(L);
    // Covers errors of compiling and of running alike, without a traceback; an empty text means
    // success.
    return Compile(L, code) && lua_pcall(L, 0, 0, 0) == 0 ? "" : LuaRaw::ErrorMessage(L);
}

void GameTest::SetUp() {
    BootTest::SetUp();
    Boot();
}

}  // namespace kw

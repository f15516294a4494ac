#pragma once

struct lua_State;

namespace kw {

// Registers every script module and class of the game.
void InjectLibToScript(lua_State* L);

}  // namespace kw

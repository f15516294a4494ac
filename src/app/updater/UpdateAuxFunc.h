#pragma once

struct lua_State;

namespace kw::UpdateAuxFunc {

// Makes the global table "quibaux", through which alone the update script reaches the program.
void Register(lua_State* L);

}  // namespace kw::UpdateAuxFunc

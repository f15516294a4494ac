#pragma once

struct lua_State;

namespace kw {

class LuaCSFrame;

// The script module `FrameUI`. Besides its functions it holds the `self` table of each frame, under the frame's name.
namespace LuaToUI {

void Register(lua_State* L);
// Clears the entry of a frame that is being destroyed, unless a successor of the same name has taken it over.
void Unref(const LuaCSFrame& frame);

}  // namespace LuaToUI
}  // namespace kw

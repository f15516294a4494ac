#pragma once

struct lua_State;

namespace kw {

class RgsScope;
class SceneObject;

// The host functions that several script classes share. Argument 1 is a scene object or any component of one, except
// for those that name a widget or a component in their error.
namespace LuaToScriptObject {

// Argument 1. Throws when it is missing.
SceneObject& Self(lua_State* L);

int GetName(lua_State* L);
int SetScript(lua_State* L);
int GetScript(lua_State* L);
int SetVisible(lua_State* L);
int SetPosition(lua_State* L);
int GetPosition(lua_State* L);

// Null past the last child; throws for a negative index.
SceneObject* ChildAt(const SceneObject& object, int index);

// Argument 1 itself or, when the argument at `selector` is an index or a path, that child of it. Null when there is no
// such child; throws for a negative index and for a child of nothing.
SceneObject* SelectChild(lua_State* L, int selector);

// These give a widget of the object that argument 2 selects, or nil.
int GetFontString(lua_State* L);
int GetTexture(lua_State* L);
int GetLazyTexture(lua_State* L);
int GetSlider(lua_State* L);

// "GO_index" and "GO_depth".
void AddIndexProperty(const RgsScope& scope);
void AddDepthProperty(const RgsScope& scope);

}  // namespace LuaToScriptObject

// Switch the object's collider, and its JellyButton with it.
namespace LuaToInteractable {

int Enable(lua_State* L);
int Disable(lua_State* L);

}  // namespace LuaToInteractable
}  // namespace kw

#include "scriptui/bindings/LuaToDragDropItem.h"

#include "engine/scene/SceneObject.h"
#include "script/binding/LuaRgsHelper.h"
#include "scriptui/bindings/LuaToScriptObject.h"
#include "scriptui/drag/DragDropItem.h"
#include "scriptui/widgets/JellyButton.h"

namespace kw::LuaToDragDropItem {
namespace {

int RecycleStation(lua_State* L) {
    GetSelf<DragDropItem>(L, "DragDropItem.RecycleStation").RecycleStation();
    return 0;
}

int SnapToStation(lua_State* L) {
    GetSelf<DragDropItem>(L, "DragDropItem.SnapToStation").SnapToStation(Get<Vec3>(L, 2), Get<bool>(L, 3));
    return 0;
}

int GetInteractable(lua_State* L) {
    const auto item = Get<Ref<DragDropItem>>(L, 1);
    return item ? Put(L, item->interactable()) : Put(L, nullptr);
}

int SetInteractable(lua_State* L) {
    const auto item = Get<Ref<DragDropItem>>(L, 1);
    if (!item) return 0;
    const bool interactable = Get<bool>(L, 3);
    item->SetInteractable(interactable);
    if (auto* button = item->Owner().GetComponent<JellyButton>()) button->SetInteractable(interactable);
    return 0;
}

int GetStaying(lua_State* L) {
    return Put(L, GetSelf<DragDropItem>(L, "DragDropItem.Staying").Staying());
}

bool& StayWhenRelease(lua_State* L) {
    return GetSelf<DragDropItem>(L, "DragDropItem.StayWhenRelease").StayWhenRelease;
}

bool& StayDragFree(lua_State* L) {
    return GetSelf<DragDropItem>(L, "DragDropItem.StayDragFree").StayDragFree;
}

template <bool& (*Flag)(lua_State*)>
int GetFlag(lua_State* L) {
    return Put(L, Flag(L));
}

template <bool& (*Flag)(lua_State*)>
int SetFlag(lua_State* L) {
    Flag(L) = Get<bool>(L, 3);
    return 0;
}

}  // namespace

void Register(lua_State* L) {
    const RgsScope scope = RgsClass<DragDropItem, Component>(L, "DragDropItem");
    scope.Functions({
        {"RecycleStation", RecycleStation},
        {"SnapToStation", SnapToStation},
        {"SetScript", LuaToScriptObject::SetScript},
        {"GetScript", LuaToScriptObject::GetScript},
    });
    scope.PropertyX("interactable", GetInteractable, SetInteractable);
    scope.PropertyX("StayWhenRelease", GetFlag<StayWhenRelease>, SetFlag<StayWhenRelease>);
    scope.PropertyX("Staying", GetStaying);
    scope.PropertyX("StayDragFree", GetFlag<StayDragFree>, SetFlag<StayDragFree>);
    LuaToScriptObject::AddIndexProperty(scope);
    LuaToScriptObject::AddDepthProperty(scope);
}

}  // namespace kw::LuaToDragDropItem

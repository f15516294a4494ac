#include "scriptui/bindings/LuaToScriptObject.h"

#include "engine/render/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/controls/ProgressBar.h"
#include "engine/ui/text/Label.h"
#include "foundation/BrulUITools.h"
#include "script/binding/LuaRgsHelper.h"
#include "script/binding/ScriptCalls.h"
#include "scriptui/bindings/ScriptComponents.h"
#include "scriptui/drag/DragDropItem.h"
#include "scriptui/widgets/InteractableComponent.h"
#include "scriptui/widgets/JellyButton.h"
#include "scriptui/widgets/LazyTexture.h"

namespace kw::LuaToScriptObject {
namespace {

SceneObject& CheckSelf(lua_State* L, std::string_view member) {
    const auto self = Get<Ref<SceneObject>>(L, 1);
    if (!self) throw ScriptError("invalid self to method: LuaToScriptObject:" + std::string(member));
    return *self;
}

int SetClickable(lua_State* L, bool clickable) {
    const auto object = Get<Ref<SceneObject>>(L, 1);
    if (!object) return 0;
    InteractableComponent::CheckArg(*object).SetInteractable(clickable);
    if (auto* button = object->GetComponent<JellyButton>()) button->SetInteractable(clickable);
    return 0;
}

bool IsSelector(lua_State* L, int index) {
    return lua_type(L, index) == LUA_TNUMBER || lua_type(L, index) == LUA_TSTRING;
}

template <class T>
int PutWidget(lua_State* L, const char* noObjectError) {
    const SceneObject* target = SelectChild(L, 2);
    if (!target && !IsSelector(L, 2)) throw ScriptError(noObjectError);
    return Put(L, target ? target->GetComponent<T>() : nullptr);
}

int& IndexOf(lua_State* L) {
    return Self(L).GetOrAddComponent<GameIndexComponent>().gameId;
}

int GetIndex(lua_State* L) {
    return Put(L, IndexOf(L));
}

int SetIndex(lua_State* L) {
    IndexOf(L) = Get<int>(L, 3);
    return 0;
}

BoxCollider* BoxOf(lua_State* L) {
    return dynamic_cast<BoxCollider*>(FindCollider(Self(L)));
}

int GetDepth(lua_State* L) {
    const BoxCollider* box = BoxOf(L);
    return box ? Put(L, box->centre.z) : 0;
}

int SetDepth(lua_State* L) {
    if (BoxCollider* box = BoxOf(L)) box->centre.z = Get<float>(L, 3);
    return 0;
}

}  // namespace

SceneObject& Self(lua_State* L) {
    return *Get<Ref<SceneObject>>(L, 1);
}

int GetName(lua_State* L) {
    CheckArgCount(L, 1, "Usage: GetName()");
    return Put(L, CheckSelf(L, "GetName").Name());
}

int SetScript(lua_State* L) {
    CheckArgCount(L, 3, R"(Usage: SetScript("type", function))");
    SceneObject& object = CheckSelf(L, "SetScript");
    if (!lua_isfunction(L, 3)) throw ScriptError("Lua callback type must be LuaFunction!");
    const auto handler = Get<ScriptHandler>(L, 2);
    const auto function = Get<LuaFunctionRef>(L, 3);
    if (handler == ScriptHandler::OnDragDropStart) {
        object.GetOrAddComponent<DragDropItem>().onDragDropStart = MakeDelegateV<SceneObject&>(function);
    } else if (handler == ScriptHandler::OnDragDropRelease) {
        object.GetOrAddComponent<DragDropItem>().onDragDropRelease =
            MakeDelegateV<SceneObject&, SceneObject&>(function);
    } else {
        object.GetOrAddComponent<ScriptListener>().SetScriptFunc(handler, function);
    }
    return 0;
}

int GetScript(lua_State* L) {
    CheckArgCount(L, 2, R"(Usage: GetScript("type"))");
    return 0;
}

int SetVisible(lua_State* L) {
    CheckArgCount(L, 2, "Usage: SetVisible(bool)");
    BrulUITools::SetActive(&GetSelf<Component, bool>(L, "Component:SetVisible").Owner(), Get<bool>(L, 2));
    return 0;
}

int SetPosition(lua_State* L) {
    SceneObject& object = Self(L);
    object.SetLocalPosition({Get<float>(L, 2), Get<float>(L, 3), GetOr(L, 4, object.LocalPosition().z)});
    return 0;
}

int GetPosition(lua_State* L) {
    const Vec3 position = Self(L).LocalPosition();
    return Put(L, position.x, position.y, position.z);
}

SceneObject* ChildAt(const SceneObject& object, int index) {
    return index < object.ChildCount() ? &object.Child(index) : nullptr;
}

SceneObject* SelectChild(lua_State* L, int selector) {
    const auto object = Get<Ref<SceneObject>>(L, 1);
    if (!IsSelector(L, selector)) return object.Get();
    if (lua_type(L, selector) == LUA_TSTRING) return object->Find(Get<std::string_view>(L, selector));
    return ChildAt(*object, Get<int>(L, selector));
}

int GetFontString(lua_State* L) {
    return PutWidget<Label>(L, "Cann't find text arguments: Component:GetFontString");
}

int GetTexture(lua_State* L) {
    return PutWidget<SpriteWidget>(L, "Cann't find texture arguments: SceneObject:GetTexture");
}

int GetLazyTexture(lua_State* L) {
    return PutWidget<LazyTexture>(L, "Cann't find texture arguments: SceneObject:GetLazyTexture");
}

int GetSlider(lua_State* L) {
    return PutWidget<Slider>(L, "Cann't find texture arguments: SceneObject:GetSlider");
}

void AddIndexProperty(const RgsScope& scope) {
    scope.PropertyX("GO_index", GetIndex, SetIndex);
}

void AddDepthProperty(const RgsScope& scope) {
    scope.PropertyX("GO_depth", GetDepth, SetDepth);
}

}  // namespace kw::LuaToScriptObject

namespace kw::LuaToInteractable {

int Enable(lua_State* L) {
    return LuaToScriptObject::SetClickable(L, true);
}

int Disable(lua_State* L) {
    return LuaToScriptObject::SetClickable(L, false);
}

}  // namespace kw::LuaToInteractable

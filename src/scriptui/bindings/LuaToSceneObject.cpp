#include "scriptui/bindings/LuaToSceneObject.h"

#include <cmath>
#include <optional>

#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Panel.h"
#include "foundation/FWDebugUtil.h"
#include "resources/pools/PrefabPoolExtensions.h"
#include "script/LuaToVariables.h"
#include "script/binding/LuaRgsHelper.h"
#include "scriptui/bindings/LuaToScriptObject.h"
#include "scriptui/bindings/LuaToTweens.h"
#include "scriptui/bindings/ScriptComponents.h"
#include "scriptui/motion/Rotate2DComponent.h"
#include "scriptui/widgets/LazyTexture.h"

namespace kw::LuaToSceneObject {
namespace {

using LuaToScriptObject::Self;

int GetComponent(lua_State* L) {
    const Type* type = Get<const Type*>(L, 2);
    const SceneObject* target = IsArg(L, 3) ? LuaToScriptObject::SelectChild(L, 3) : &Self(L);
    return Put(L, target && type ? target->GetComponent(*type) : nullptr);
}

SceneObject* AddChild(SceneObject& self, const std::string& file) {
    SceneObject* child = PrefabPoolExtensions::SpawnSceneObject(&self, file);
    if (!child) InvalidArguments("GO_AddChild");
    return child;
}

void DestroyChild(const SceneObject& self, int index) {
    if (index >= 0 && index < self.ChildCount()) PrefabPoolExtensions::GreenRecycle(self.Child(index));
}

void SetScale(SceneObject& self, float x, float y, std::optional<float> z) {
    self.SetLocalScale({x, y, z.value_or(self.LocalScale().z)});
}

int GetScale(lua_State* L) {
    const Vec3 scale = Self(L).LocalScale();
    return Put(L, scale.x, scale.y, scale.z);
}

void SetUIDocking(SceneObject& self, float offset) {
    const Ref<SceneObject> parent = self.Parent();
    const float width = Widget::RelativeBounds(self).Size().x;
    const float parentWidth = Widget::RelativeBounds(*parent).Size().x;
    Vec3 position = self.LocalPosition();
    position.x = offset - parentWidth / 2 + std::abs(parentWidth - width) / 2;
    self.SetLocalPosition(position);
}

void SetUIGrayscale(const SceneObject& self, bool gray) {
    for (LazyTexture* texture : self.GetComponentsInChildren<LazyTexture>()) texture->SetGrayscale(gray);
}

void SetUIDrawAlpha(Panel* panel, float alpha) {
    if (panel) panel->SetAlpha(alpha);
}

int MarkParentAsChanged(lua_State* L) {
    Panel::MarkParentAsChanged(GetSelf<SceneObject>(L, "SceneObject:MarkAsChanged"));
    return 0;
}

Vec3 WorldPointToLocal(const SceneObject& self, Vec3 point, int mode) {
    constexpr int kOffsetOnly = 1;
    return glm::ceil(mode == kOffsetOnly ? point - self.Position() : self.InverseTransformPoint(point));
}

void PlayAnimation(const SceneObject* self, std::string_view state, std::optional<float> speed) {
    if (!self) return;
    auto* animator = self->GetComponent<Animator>();
    if (!animator) {
        FWDebugUtil::LogError("GO_PlayAnimation err.not find Animator");
        return;
    }
    animator->Rebind();
    animator->SetEnabled(true);
    animator->SetSpeed(speed.value_or(1));
    animator->Play(state, 0.f);
}

LuaTableRef GetSelfTable(const SceneObject& self) {
    auto* driven = self.GetComponent<LuaToVariables>();
    if (!driven) return {};
    driven->Init();
    return driven->Self();
}

int SetParent(lua_State* L) {
    Self(L).SetParent(Get<Ref<SceneObject>>(L, 3).Get());
    return 0;
}

int SetWorldPoint(lua_State* L) {
    Self(L).SetPosition({Get<Vec2>(L, 3), 0});
    return 0;
}

int SetOnUpdate(lua_State* L) {
    Self(L).GetOrAddComponent<UpdateComponent>().fnUpdate = Get<LuaFunctionRef>(L, 3);
    return 0;
}

}  // namespace

void Register(lua_State* L) {
    RgsClass<Object>(L, "BaseObject");

    const RgsScope scope = RgsClass<SceneObject>(L, "SceneObject");
    scope.Functions({
        {"GO_GetComponent", GetComponent},
        {"GO_Find", Bind<&SceneObject::Find>},
        {"GO_DestroySelf", Bind<PrefabPoolExtensions::EffectCache>},
        {"GO_GetChild", Bind<LuaToScriptObject::ChildAt>},
        {"GO_AddChild", Bind<AddChild>},
        {"GO_DestroyChild", Bind<DestroyChild>},
        {"GO_SetPosition", LuaToScriptObject::SetPosition},
        {"GO_GetPosition", LuaToScriptObject::GetPosition},
        {"GO_SetScale", Bind<SetScale>},
        {"GO_GetScale", GetScale},
        {"GO_RotateDegree", Bind<RotateAboutView>},
        {"GO_SetScript", LuaToScriptObject::SetScript},
        // Whatever its name says, scripts rely on it to bind.
        {"GO_RemoveScript", LuaToScriptObject::SetScript},
        {"GO_GetLazyTexture", LuaToScriptObject::GetLazyTexture},
        {"GO_GetFontString", LuaToScriptObject::GetFontString},
        {"GO_GetUITexture", LuaToScriptObject::GetTexture},
        {"GO_GetUISlider", LuaToScriptObject::GetSlider},
        {"GO_UIClickEnable", LuaToInteractable::Enable},
        {"GO_UIClickDisable", LuaToInteractable::Disable},
        {"GO_SetUIDocking", Bind<SetUIDocking>},
        {"GO_SetUIGrayscale", Bind<SetUIGrayscale>},
        {"GO_SetUIDrawAlpha", Bind<SetUIDrawAlpha>},
        {"GO_MarkParentAsChanged", MarkParentAsChanged},
        {"GO_WorldPointToLocal", Bind<WorldPointToLocal>},
        {"GO_PlayAnimation", Bind<PlayAnimation>},
        {"Animator_GetCurrentStateLength", Bind<&Animator::StateLength>},
    });
    LuaToTweens::AddFunctions(scope);

    scope.PropertyX("GO_self", Bind<GetSelfTable>);
    scope.PropertyX("GO_active", Bind<&SceneObject::IsActiveSelf>, BindSetter<&SceneObject::SetActive>);
    scope.PropertyX("GO_parent", Bind<&SceneObject::Parent>, SetParent);
    scope.PropertyX("GO_childCount", Bind<&SceneObject::ChildCount>);
    scope.PropertyX("GO_worldPoint", Bind<&SceneObject::Position>, SetWorldPoint);
    scope.PropertyX("GO_onUpdate", nullptr, SetOnUpdate);
    LuaToScriptObject::AddDepthProperty(scope);
    LuaToScriptObject::AddIndexProperty(scope);
}

}  // namespace kw::LuaToSceneObject

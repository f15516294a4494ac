#include "scriptui/bindings/LuaToControls.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/ProgressBar.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/text/Label.h"
#include "script/binding/LuaRgsHelper.h"
#include "script/binding/ScriptCalls.h"
#include "scriptui/bindings/LuaToScriptObject.h"
#include "scriptui/widgets/InteractableComponent.h"

namespace kw {
namespace {

template <class Control>
int SetInteractable(lua_State* L, const std::string& scriptClass, bool interactable) {
    const std::string member = interactable ? "Enable" : "Disable";
    CheckArgCount(L, 1, "Usage: " + member + R"(("void"))");
    SceneObject& object = GetSelf<Control>(L, scriptClass + ':' + member).Owner();
    InteractableComponent::CheckArg(object).SetInteractable(interactable);
    return 0;
}

template <bool Interactable>
int InputField_SetInteractable(lua_State* L) {
    return SetInteractable<InputField>(L, "InputField", Interactable);
}

int InputField_GetTextField(lua_State* L) {
    return Put(L, GetSelf<InputField>(L, "InputField:GetTextField").GetLabel());
}

int InputField_GetText(lua_State* L) {
    return Put(L, GetSelf<InputField>(L, "InputField.text").Value());
}

int InputField_SetText(lua_State* L) {
    GetSelf<InputField>(L, "InputField.text").SetValue(Get<std::string_view>(L, 3));
    return 0;
}

int Slider_GetValue(lua_State* L) {
    return Put(L, GetSelf<Slider>(L, "Slider.value").Value());
}

int Slider_SetValue(lua_State* L) {
    GetSelf<Slider>(L, "Slider.value").SetValue(Get<float>(L, 3));
    return 0;
}

int Slider_SetOnValueChanged(lua_State* L) {
    EventDelegate_Set(L, GetSelf<Slider>(L, "Slider.OnValueChanged").onChange);
    return 0;
}

template <bool Interactable>
int CheckButton_SetInteractable(lua_State* L) {
    return SetInteractable<Toggle>(L, "CheckButton", Interactable);
}

int CheckButton_GetChecked(lua_State* L) {
    CheckArgCount(L, 1, "Usage: GetChecked()");
    return Put(L, GetSelf<Toggle>(L, "CheckButton:GetChecked").Value());
}

int CheckButton_SetChecked(lua_State* L) {
    GetSelf<Toggle>(L, "CheckButton:SetChecked").SetValue(Get<bool>(L, 2));
    return 0;
}

int CheckButton_GetCheckedTexture(lua_State* L) {
    CheckArgCount(L, 1, "Usage: GetCheckedTexture()");
    return Put(L, dynamic_cast<SpriteWidget*>(GetSelf<Toggle>(L, "CheckButton:GetCheckedTexture").ActiveSprite()));
}

void AddCommon(const RgsScope& scope) {
    scope.Functions({
        {"GetFontString", LuaToScriptObject::GetFontString},
        {"GetTexture", LuaToScriptObject::GetTexture},
        {"SetVisible", LuaToScriptObject::SetVisible},
    });
}

}  // namespace

void LuaToSlider::Register(lua_State* L) {
    const RgsScope scope = RgsClass<Slider, Component>(L, "Slider");
    scope.Functions({{"Enable", LuaToInteractable::Enable}, {"Disable", LuaToInteractable::Disable}});
    AddCommon(scope);
    scope.PropertyX("value", Slider_GetValue, Slider_SetValue);
    scope.PropertyX("OnValueChanged", nullptr, Slider_SetOnValueChanged);
}

void LuaToInputField::Register(lua_State* L) {
    const RgsScope scope = RgsClass<InputField, Component>(L, "InputField");
    scope.Functions({
        {"GetTextField", InputField_GetTextField},
        {"Enable", InputField_SetInteractable<true>},
        {"Disable", InputField_SetInteractable<false>},
        {"SetScript", LuaToScriptObject::SetScript},
        {"GetScript", LuaToScriptObject::GetScript},
    });
    AddCommon(scope);
    scope.PropertyX("text", InputField_GetText, InputField_SetText);
}

void LuaToCheckButton::Register(lua_State* L) {
    const RgsScope scope = RgsClass<Toggle, Component>(L, "CheckButton");
    scope.Functions({
        {"GetChecked", CheckButton_GetChecked},
        {"SetChecked", CheckButton_SetChecked},
        {"GetCheckedTexture", CheckButton_GetCheckedTexture},
        {"Enable", CheckButton_SetInteractable<true>},
        {"Disable", CheckButton_SetInteractable<false>},
        {"GetLazyTexture", LuaToScriptObject::GetLazyTexture},
        {"SetScript", LuaToScriptObject::SetScript},
        {"GetScript", LuaToScriptObject::GetScript},
    });
    AddCommon(scope);
    LuaToScriptObject::AddIndexProperty(scope);
    LuaToScriptObject::AddDepthProperty(scope);
}

}  // namespace kw

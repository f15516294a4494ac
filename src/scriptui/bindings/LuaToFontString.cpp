#include "scriptui/bindings/LuaToFontString.h"

#include <optional>
#include <string>

#include "app/scenes/GameResident.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/text/BitmapFont.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/Label.h"
#include "engine/ui/text/TypingEffect.h"
#include "script/binding/LuaRgsHelper.h"
#include "scriptui/bindings/LuaToScriptObject.h"
#include "scriptui/bindings/LuaToTweens.h"

namespace kw::LuaToFontString {
namespace {

int SetTextHeight(lua_State* L) {
    CheckArgCount(L, 2, R"(Usage: SetTextHeight("fontHeight"))");
    GetSelf<Label, double>(L, "FontString:SetTextHeight").SetFontSize(FloorToInt(Get<double>(L, 2)));
    return 0;
}

int SetTextColor(lua_State* L) {
    CheckArgCount(L, 2, R"(Usage: SetTextColor("textColor"))");
    GetSelf<Label, Color>(L, "FontString:SetTextColor").SetColor(Get<Color>(L, 2));
    return 0;
}

// From arguments 3 and 4.
Vec2 GetSpacing(lua_State* L, glm::ivec2 fallback) {
    return Vec2(GetOr(L, 3, fallback.x), GetOr(L, 4, fallback.y));
}

int SetTextSpace(lua_State* L) {
    Label& label = GetSelf<Label, std::shared_ptr<Font>>(L, "FontString:SetTextSpace");
    label.SetFont(Get<std::shared_ptr<Font>>(L, 2));
    label.SetSpacing(GetSpacing(L, {0, 0}));
    return 0;
}

int SetBitmapFont(lua_State* L) {
    Label& label = GetSelf<Label, Ref<SceneObject>>(L, "FontString:SetBitmapFont");
    const auto holder = Get<Ref<BitmapFontHolder>>(L, 2);
    if (holder && holder->font) label.SetFont(holder->font);
    label.SetSpacing(GetSpacing(L, label.Spacing()));
    return 0;
}

int SetOutline(lua_State* L, const std::string& suffix, const std::shared_ptr<Material>& material) {
    GetSelf<Label>(L, "FontString:SetOutline8Dark" + suffix).SetMaterial(material);
    return 0;
}

void SetTypingPerSecond(TypingEffect* effect, int rate) {
    if (!effect) return;
    effect->SetCharsPerSecond(rate);
    effect->Finish();
}

void SetTypingEffect(TypingEffect* effect, std::optional<bool> restart) {
    if (!effect) return;
    if (restart.value_or(true)) {
        effect->ResetToBeginning();
    } else {
        effect->Finish();
    }
}

bool GetIsTypingEffect(const TypingEffect* effect) {
    return effect && effect->IsTyping();
}

int GetText(lua_State* /*L*/) {
    return 0;
}

int SetText(lua_State* L) {
    if (!IsType<Ref<Label>>(L, 1)) {
        throw ScriptError(lua_istable(L, 1) ? "Unknown member name text" : "Attempt to index text on a nil value");
    }
    Get<Ref<Label>>(L, 1)->SetText(Get<std::string_view>(L, 3));
    return 0;
}

}  // namespace

void Register(lua_State* L) {
    const RgsScope scope = RgsClass<Label, Component>(L, "FontString");
    scope.Functions({
        {"SetTextHeight", SetTextHeight},
        {"SetTextSpace", SetTextSpace},
        {"SetBitmapFont", SetBitmapFont},
        {"SetOutline8Dark", [](lua_State* L) { return SetOutline(L, "", GameResident::OUTLINE8WHITE); }},
        {"SetOutline8DarkBrown", [](lua_State* L) { return SetOutline(L, "Brown", GameResident::OUTLINE8BROWN); }},
        {"SetOutline8DarkBlue", [](lua_State* L) { return SetOutline(L, "Blue", GameResident::OUTLINE8BLUE); }},
        {"SetOutline8DarkGreen", [](lua_State* L) { return SetOutline(L, "Green", GameResident::OUTLINE8GREEN); }},
        {"SetOutline8DarkYellow", [](lua_State* L) { return SetOutline(L, "Yellow", GameResident::OUTLINE8YELLOW); }},
        {"SetTextColor", SetTextColor},
        {"SetTypingPerSecond", Bind<SetTypingPerSecond>},
        {"SetTypingEffect", Bind<SetTypingEffect>},
        {"GetIsTypingEffect", Bind<GetIsTypingEffect>},
        {"TweenUIPopScale", LuaToTweens::PopScale},
        {"SetVisible", LuaToScriptObject::SetVisible},
        {"SetPosition", LuaToScriptObject::SetPosition},
        {"GetPosition", LuaToScriptObject::GetPosition},
    });
    scope.PropertyX("text", GetText, SetText);
}

}  // namespace kw::LuaToFontString

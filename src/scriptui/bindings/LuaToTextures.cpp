/*
 * Registers three script classes of pictures: sprites, lazy textures and HTTP textures. Their
 * functions take the widget as argument 1 and the new value as argument 2, and pass it on to the
 * widget. The functions that set a picture also take a flag that asks for its natural size.
 * `AddPlacement` adds what the three classes share, partly from `LuaToScriptObject`.
 */
#include "scriptui/bindings/LuaToTextures.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/SpriteWidget.h"
#include "foundation/FWDebugUtil.h"
#include "script/binding/LuaRgsHelper.h"
#include "scriptui/bindings/LuaToScriptObject.h"
#include "scriptui/widgets/HttpTexture.h"
#include "scriptui/widgets/LazyTexture.h"

namespace kw {
namespace {

// The lock comes off first, because under a locked ratio one side would drive the other while the
// size is being set.
void TakeNaturalSize(Widget& widget) {
    widget.SetAspectLock(AspectLock::Free);
    widget.MakePixelPerfect();
}

int SetSprite(lua_State* L) {
    // Tested by hand, so that a wrong first argument gets the method's own message.
    if (!IsType<Ref<SpriteWidget>>(L, 1)) throw ScriptError("invalid arguments to method TextureGraphic:SetTexture");
    SpriteWidget& sprite = *Get<Ref<SpriteWidget>>(L, 1);
    sprite.SetSpriteName(Get<std::string_view>(L, 2));
    // Comes after the new name, so that the size is that of the new sprite. Without argument 3 the
    // widget keeps its size.
    if (GetOr(L, 3, false)) TakeNaturalSize(sprite);
    return 0;
}

int SetTexture(lua_State* L) {
    auto& texture = GetSelf<LazyTexture>(L, "LazyTexture:SetTexture");
    texture.SetFileUri(Get<std::string_view>(L, 2));
    if (Get<bool>(L, 3)) TakeNaturalSize(texture);
    return 0;
}

int SetHttpTexture(lua_State* L) {
    auto& texture = GetSelf<HttpTexture>(L, "HttpTexture:SetHttpTexture");
    texture.SetHttpUri(Get<std::string_view>(L, 2));
    if (Get<bool>(L, 3)) TakeNaturalSize(texture);
    return 0;
}

// `GetSelf` is also told `Color`, the type that is then read from argument 2.
int SetTextureColor(lua_State* L) {
    GetSelf<LazyTexture, Color>(L, "LazyTexture:SetTextureColor").SetColor(Get<Color>(L, 2));
    return 0;
}

int SetFillAmount(lua_State* L) {
    GetSelf<LazyTexture, float>(L, "LazyTexture:SetFillAmount").SetFillAmount(Get<float>(L, 2));
    return 0;
}

int SetGrayscale(lua_State* L) {
    GetSelf<LazyTexture>(L, "LazyTexture:SetGrayscale").SetGrayscale(Get<bool>(L, 2));
    return 0;
}

// The clamp keeps the cast within the enum: -1 becomes 0, and anything above `Flip::Both` becomes
// `Flip::Both`. A null widget is ignored.
void SetDrawFlip(ImageWidget* widget, int flip) {
    if (widget) widget->SetFlip(static_cast<Flip>(std::clamp(flip, 0, static_cast<int>(Flip::Both))));
}

int SetDrawAlpha(lua_State* L) {
    // The count includes the widget itself, so `widget:SetDrawAlpha(0.5)` has the two arguments.
    CheckArgCount(L, 2, "Usage: SetDrawAlpha(alpha)");
    GetSelf<Widget>(L, "Component:SetDrawAlpha").SetAlpha(Get<float>(L, 2));
    return 0;
}

// The depth is argument 2 and an optional child name argument 3: `picture:SetDrawDepth(5, "Icon")`
// changes the child `Icon` and not the picture.
int SetDrawDepth(lua_State* L) {
    constexpr int kChildName = 3;

    auto object = Get<Ref<SceneObject>>(L, 1);
    const auto child = Get<std::string_view>(L, kChildName);
    if (!child.empty()) {
        object = object->Find(child);
    } else if (IsArg(L, kChildName)) {
        // An empty name is logged, yet the call goes on and sets the depth of the object itself.
        FWDebugUtil::LogError("bad arg {0}, need child name.", kChildName);
    }
    if (auto* widget = object->GetComponent<Widget>()) widget->SetDepth(Get<int>(L, 2));
    return 0;
}

// The other side then follows in the proportions of the picture.
Widget& LockAspect(Widget& widget, AspectLock lock) {
    // The natural size is taken before the lock, so that the ratio being locked is the picture's
    // own and not that of an earlier stretch.
    widget.MakePixelPerfect();
    widget.SetAspectLock(lock);
    return widget;
}

// The width is set after the lock, which is what makes the height follow. A picture of 200 by 100
// given a width of 50 ends up 25 high.
int SetBaseOnWidth(lua_State* L) {
    LockAspect(GetSelf<Widget>(L, "Component:SetBaseOnWidth"), AspectLock::BasedOnWidth).SetWidth(Get<int>(L, 2));
    return 0;
}

int SetBaseOnHeight(lua_State* L) {
    LockAspect(GetSelf<Widget>(L, "Component:SetBaseOnHeight"), AspectLock::BasedOnHeight).SetHeight(Get<int>(L, 2));
    return 0;
}

// The first three accept any component as argument 1, so one implementation serves all three
// classes.
void AddPlacement(const RgsScope& scope) {
    scope.Functions({
        {"SetVisible", LuaToScriptObject::SetVisible},
        {"SetPosition", LuaToScriptObject::SetPosition},
        {"GetPosition", LuaToScriptObject::GetPosition},
        {"SetBaseOnWidth", SetBaseOnWidth},
        {"SetBaseOnHeight", SetBaseOnHeight},
    });
}

}  // namespace

void LuaToTexture::Register(lua_State* L) {
    const RgsScope scope = RgsClass<SpriteWidget, Component>(L, "TextureGraphic");
    scope.Functions({
        {"SetTexture", SetSprite},
        {"SetDrawFlip", Bind<SetDrawFlip>},
        {"Enable", LuaToInteractable::Enable},
        {"Disable", LuaToInteractable::Disable},
    });
    AddPlacement(scope);
    LuaToScriptObject::AddIndexProperty(scope);
}

// Only this class can tint, fill and grey its picture; the setters ask for a `LazyTexture`.
void LuaToLazyTexture::Register(lua_State* L) {
    const RgsScope scope = RgsClass<LazyTexture, Component>(L, "LazyTexture");
    scope.Functions({
        {"SetTexture", SetTexture},
        {"SetTextureColor", SetTextureColor},
        {"SetFillAmount", SetFillAmount},
        {"SetGrayscale", SetGrayscale},
        {"SetDrawFlip", Bind<SetDrawFlip>},
        {"SetDrawDepth", SetDrawDepth},
        {"SetDrawAlpha", SetDrawAlpha},
    });
    AddPlacement(scope);
    LuaToScriptObject::AddIndexProperty(scope);
}

// Unlike the other two classes, this one gets neither `SetDrawFlip` nor the index property.
void LuaToHttpTexture::Register(lua_State* L) {
    const RgsScope scope = RgsClass<HttpTexture, Component>(L, "HttpTexture");
    scope.Functions({
        {"SetHttpTexture", SetHttpTexture},
        {"SetDrawDepth", SetDrawDepth},
        {"SetDrawAlpha", SetDrawAlpha},
    });
    AddPlacement(scope);
}

}  // namespace kw

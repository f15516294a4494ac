/*
 * Implements the script module for UI frames. `CreateFrame` stores a frame's `self` table in the
 * module under the frame's name, and `Unref` takes it out again when the frame is destroyed, so
 * scripts can reach a living frame as a field of the module. The other functions relay events by
 * name, keep a stack of names, convert positions through the UI camera, report the current touch
 * and save snapshots.
 */
#include "scriptui/bindings/LuaToUI.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/events/UiCamera.h"
#include "foundation/BrulUI2DParent.h"
#include "script/LuaToAddonMgr.h"
#include "script/binding/LuaRgsHelper.h"
#include "scriptui/frames/LuaCSFrame.h"
#include "scriptui/frames/ScreenSnapshot.h"

namespace kw::LuaToUI {
namespace {

// Serves both as the name to register and as the path where `CreateFrame` and `Unref` look for the
// entries, so the two stay the same table.
constexpr std::string_view libName = "FrameUI";

// Names that scripts keep for themselves, to know which frame to go back to.
std::vector<std::string> mFrameStack;
// Exists for its initializer, which hands over the stack at static initialization. It stands after
// the stack because the variables of a file are initialized in order.
[[maybe_unused]] const bool kFrameStackStartsAgain = StartsAgainEachRun(mFrameStack);

int CreateFrame(lua_State* L) {
    CheckArgCount(L, 2, R"(Usage: CreateFrame("name", "prefab"))");
    const std::string name = Get<std::string>(L, 1);
    const auto prefab = Get<Ref<SceneObject>>(L, 2);
    // A missing prefab ends in nil even if a frame of that name exists, since the lookup is then
    // skipped.
    const LuaCSFrame* frame = prefab ? BrulUI2DParent::GetOrCreateFrame(name, prefab.Get()) : nullptr;
    if (!frame) return Put(L, nullptr);

    // `CreateFrame("Shop", prefab)` makes the frame available as `FrameUI.Shop`. A nameless frame
    // is returned but not stored.
    if (!name.empty() && LuaRaw::PushTablePath(L, libName)) {
        Put(L, frame->Self());
        LuaRaw::SetField(L, -2, name);
    }
    // Pushed a second time because `SetField` consumed the first. The module table may still lie
    // below it, but Lua takes only the top value as the result.
    return Put(L, frame->Self());
}

int DestroyFrame(lua_State* L) {
    CheckArgCount(L, 1, R"(Usage: DestroyFrame("frameName"))");
    // Anything but a string is ignored without an error.
    if (IsType<std::string>(L, 1)) BrulUI2DParent::DestroyCSFrame(Get<std::string>(L, 1));
    return 0;
}

void SendUIEvent(const std::string& name) {
    BrulUI2DParent::CallOnEvent(name);
}

// An empty name is dropped. Repeated names are kept, so a name pushed twice has to be popped
// twice.
void PushFrameStack(std::string_view name) {
    if (!name.empty()) mFrameStack.emplace_back(name);
}

std::optional<std::string> PopFrameStack() {
    if (mFrameStack.empty()) return std::nullopt;
    // Moved out first, because `pop_back` destroys the element.
    std::string name = std::move(mFrameStack.back());
    mFrameStack.pop_back();
    return name;
}

template <Vec3 (Camera::*Projection)(Vec3) const>
int Project(lua_State* L) {
    const Camera* camera = BrulUI2DParent::GetCamera();
    // Without a camera the script gets no value at all.
    return camera ? Put(L, (camera->*Projection)(Get<Vec3>(L, 1))) : 0;
}

template <Vec2 UiTouch::*Position>
int GetTouch(lua_State* L) {
    const UiTouch* touch = UiCamera::CurrentTouch();
    return touch ? Put(L, touch->*Position) : 0;
}

int TakeSnapshot(lua_State* L) {
    const auto object = Get<Ref<SceneObject>>(L, 1);
    const std::string path = Get<std::string>(L, 2);
    const ScreenSnapshot::Options options{.withAlpha = GetOr(L, 3, false), .isolate = GetOr(L, 4, false)};
    // The UI camera steps in only when argument 5 is absent. If one is given but holds no camera,
    // the call ends without a result.
    Camera* camera = IsArg(L, 5) ? Get<Ref<Camera>>(L, 5).Get() : BrulUI2DParent::GetCamera();
    if (!object || !camera) return 0;

    const std::optional<ScreenSnapshot> snapshot = ScreenSnapshot::Take(*object, *camera, options);
    if (!snapshot) return 0;
    try {
        snapshot->Save(path);
    } catch (const std::exception& error) {
        // Turned into a script error that carries the path and the reason.
        throw ScriptError("fail save file " + path + " : " + error.what());
    }
    // Success gives two values, width and height; a snapshot that could not be taken gives none.
    return Put(L, snapshot->Size().x, snapshot->Size().y);
}

// The frame whose `self` table is on the stack top, or null.
LuaCSFrame* FrameOfSelf(lua_State* L) {
    // Also covers a name without an entry, which reads as nil.
    if (!lua_istable(L, -1)) return nullptr;
    // Puts the stack back on return, so the caller's negative indices still hold.
    const GuardStack guard(L);
    LuaRaw::GetField(L, -1, "Component");
    return Get<Ref<LuaCSFrame>>(L, -1).Get();
}

}  // namespace

void Register(lua_State* L) {
    RgsM(L, libName)
        .Functions({
            {"CreateFrame", CreateFrame},
            {"DestroyFrame", DestroyFrame},
            {"GetUIParent", Bind<&BrulUI2DParent::ParentCanvas>},
            {"SendUIEvent", Bind<SendUIEvent>},
            {"PushFrameStack", Bind<PushFrameStack>},
            {"PopFrameStack", Bind<PopFrameStack>},
            {"WorldToScreenPoint", Project<&Camera::WorldToScreenPoint>},
            {"ScreenToWorldPoint", Project<&Camera::ScreenToWorldPoint>},
            {"GetTouchPos", GetTouch<&UiTouch::position>},
            {"GetLastTouchPos", GetTouch<&UiTouch::lastPosition>},
            {"ScreenSnapshot", TakeSnapshot},
        });
}

void Unref(const LuaCSFrame& frame) {
    lua_State* L = LuaToAddonMgr::m_L;
    // The object's name is the key here, so it has to match the name under which `CreateFrame`
    // stored the table.
    const std::string& name = frame.Owner().Name();
    if (!L || name.empty()) return;

    const GuardStack guard(L);
    if (!LuaRaw::PushTablePath(L, libName)) return;
    LuaRaw::GetField(L, -1, name);
    const LuaCSFrame* holder = FrameOfSelf(L);
    // An entry whose frame is already gone gives a null holder and is cleared as well.
    if (holder && holder != &frame) return;
    lua_pushnil(L);
    // The nil is at -1, the old entry at -2 and the module table at -3.
    LuaRaw::SetField(L, -3, name);
}

}  // namespace kw::LuaToUI

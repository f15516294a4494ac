/*
 * Gives scripts the tweens and small looping animations of scene objects. Functions that read the
 * Lua stack themselves are wrapped by `OnObject`, which fetches the object from argument 1 and
 * skips the call when there is none. The others go through `Bind` and get typed parameters. The
 * settings of a tween are chained onto it right after it is made, and no function gives the script
 * a result.
 */
#include "scriptui/bindings/LuaToTweens.h"

#include <optional>
#include <string>

#include "engine/scene/SceneObject.h"
#include "playscene/effects/AnimatePudding.h"
#include "playscene/effects/AnimateUpDown.h"
#include "playscene/effects/CoinRouteeHandler.h"
#include "script/binding/LuaRgsHelper.h"
#include "scriptui/motion/Rotate2DComponent.h"
#include "scriptui/motion/TweenExtension.h"

namespace kw::LuaToTweens {
namespace {

// Anything but a string, a number included, selects the fallback. A string that names no ease is
// an error, so a misspelling does not pass unnoticed.
Ease GetEase(lua_State* L, int index, Ease fallback) {
    if (lua_type(L, index) != LUA_TSTRING) return fallback;
    const std::string name = Get<std::string>(L, index);
    const std::optional<Ease> ease = FindEase(name);
    if (!ease) throw ScriptError("'" + name + "' is not an ease");
    return *ease;
}

// A missing object is no error.
template <void (*Animate)(lua_State*, SceneObject&)>
int OnObject(lua_State* L) {
    // The function to run is a template argument, so every instance is a plain Lua C function
    // without state.
    if (const auto object = Get<Ref<SceneObject>>(L, 1)) Animate(L, *object);
    return 0;
}

void Position(lua_State* L, SceneObject& object) {
    // Read before the tween is made, so that an unknown name raises its error while the object is
    // still untouched.
    const Ease ease = GetEase(L, 4, Ease::Linear);
    TweenExtension::DOMove(object, Get<Vec3>(L, 2), Get<float>(L, 3)).SetEase(ease).SetSpeedBased(GetOr(L, 5, false));
}

// Takes the same arguments as `Position` but falls back to another ease.
void CoinPosition(lua_State* L, SceneObject& object) {
    const Ease ease = GetEase(L, 4, Ease::InSine);
    TweenExtension::DOCoinMove(object, Get<Vec3>(L, 2), Get<float>(L, 3))
        .SetEase(ease)
        .SetSpeedBased(GetOr(L, 5, false));
}

// The duration may be left out, which moves the flag up.
void CoinRoute(lua_State* L, SceneObject& parent) {
    // The points are read before the shape is created, so that an error in them leaves no stray
    // shape under the parent.
    const auto start = Get<Vec3>(L, 3), end = Get<Vec3>(L, 4);
    const auto duration = Get<std::optional<float>>(L, 5);
    if (SceneObject* shape = CoinRouteeHandler::CreateShape(&parent, Get<int>(L, 2))) {
        // With `(parent, 3, a, b, true)` there is no number at 5, so the duration is 0.8 and the
        // flag is read from 5. With `(parent, 3, a, b, 1.5, true)` the flag is read from 6.
        TweenExtension::DOCoinRoute(*shape, start, end, duration.value_or(0.8f))
            .SetSpeedBased(GetOr(L, duration ? 6 : 5, false));
    }
}

void UpDown(AnimateUpDown* bob, bool run, std::optional<float> duration, std::optional<float> delay) {
    if (!bob) return;
    if (!run) return bob->StopAnimation();
    // Both values are written before the start and on every start, so leaving one out brings back
    // 1 or 0.5 and not what an earlier call had set.
    bob->p_duration = duration.value_or(1);
    bob->p_delay = delay.value_or(0.5f);
    bob->StartAnimation();
}

void Pudding(AnimatePudding* pudding, bool run, std::optional<bool> noRandom) {
    // On an inactive object even a request to stop is ignored.
    if (!pudding || !pudding->Owner().IsActive()) return;
    if (!run) return pudding->StopAnimation();
    pudding->playNoRandom = noRandom.value_or(false);
    pudding->StartAnimation();
}

// Takes two scales before the duration, one value more than `Position`, so the ease moves to
// argument 5.
void Scale(lua_State* L, SceneObject& object) {
    const Ease ease = GetEase(L, 5, Ease::InOutBack);
    TweenExtension::DOScaleFrom(object, Get<Vec3>(L, 2), Get<Vec3>(L, 3), Get<float>(L, 4)).SetEase(ease);
}

void Fade(lua_State* L, SceneObject& object) {
    const Ease ease = GetEase(L, 5, Ease::InOutBack);
    TweenExtension::DOFadeFrom(object, Get<float>(L, 2), Get<float>(L, 3), Get<float>(L, 4)).SetEase(ease);
}

void CrossFade(lua_State* L, SceneObject& object) {
    TweenExtension::DOCrossFade(object, Get<float>(L, 2), Get<float>(L, 3));
}

void Kill(lua_State* L, SceneObject& object) {
    TweenExtension::DOKill(object, GetOr(L, 2, false));
}

void Punch(lua_State* L, SceneObject& object) {
    // Under `Yoyo` every second loop runs backwards; the default of 1 is a single pass.
    TweenExtension::DOSpritePunch(object, Get<Vec3>(L, 2), Get<float>(L, 3)).SetLoops(GetOr(L, 4, 1), LoopType::Yoyo);
}

void Pop(lua_State* L, SceneObject& object) {
    TweenExtension::DOPopScale(object, GetOr(L, 2, 1.2f));
}

// Bound directly and not through `OnObject`, so it checks for a missing object itself. The same
// goes for `ShakeSwing`.
void ShakePunch(SceneObject* object) {
    if (object) TweenExtension::DOShakePunch(*object);
}

void ShakeSwing(SceneObject* object) {
    if (object) TweenExtension::DOShakeRoundZAxis(*object);
}

// The value means a speed for modes 1 and 4, with 20 as the default, and goes to `Wait` for mode
// 2, with 0 as the default. Mode 3 ignores it.
void Rotate(SceneObject& object, int mode, std::optional<float> value) {
    // These are the numbers that scripts pass; the names after `kPlay` count on from 1, so their
    // order matters.
    enum Mode { kPlay = 1, kWait, kStop, kPlayPerFrame };
    constexpr float kDefaultSpeed = 20;

    // Runs before the mode is looked at, so even a stop or an unknown mode leaves the component on
    // the object.
    auto& spinner = object.GetOrAddComponent<Rotate2DComponent>();
    switch (mode) {
        case kPlay: return spinner.Play(value.value_or(kDefaultSpeed));
        case kWait: return spinner.Wait(value.value_or(0));
        case kStop: return spinner.Stop();
        case kPlayPerFrame: return spinner.PlayUpdate(value.value_or(kDefaultSpeed));
        default: return;
    }
}

}  // namespace

void AddFunctions(const RgsScope& scope) {
    scope.Functions({
        {"GO_TweenPosition", OnObject<Position>},
        {"GO_TweenCoinPosition", OnObject<CoinPosition>},
        {"GO_TweenUICoinRoutee", OnObject<CoinRoute>},
        {"GO_TweenUIUpDown", Bind<UpDown>},
        {"GO_TweenUIScale", OnObject<Scale>},
        {"GO_TweenUIFade", OnObject<Fade>},
        {"GO_TweenUICrossFade", OnObject<CrossFade>},
        {"GO_TweenUIKill", OnObject<Kill>},
        {"GO_TweenUIRotate", Bind<Rotate>},
        {"GO_TweenUIPunch", OnObject<Punch>},
        {"GO_TweenUIPopScale", PopScale},
        {"GO_TweenUIShakePunch", Bind<ShakePunch>},
        {"GO_TweenUIShakeSwing", Bind<ShakeSwing>},
        {"GO_TweenUIPudding", Bind<Pudding>},
    });
}

// An ordinary function that other files can name, because `OnObject` and `Pop` are local to this
// one.
int PopScale(lua_State* L) {
    return OnObject<Pop>(L);
}

}  // namespace kw::LuaToTweens

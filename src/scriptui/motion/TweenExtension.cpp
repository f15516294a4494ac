/*
 * Fades, moves, scales and rocks UI objects without letting two tweens fight over the same value.
 * A function that starts a tween first kills or completes what runs under a key: the random string
 * kept in a component on the object, or the panel, widget or object itself. Killing leaves values
 * where they are and completing takes them to their end, so that choice decides what the next
 * tween starts from.
 */
#include "scriptui/motion/TweenExtension.h"

#include <array>
#include <cmath>
#include <optional>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScaleTween.h"
#include "engine/ui/Widget.h"
#include "resources/pools/PrefabPoolExtensions.h"

namespace kw {
namespace {

template <class Fading>
Tween Fade(Fading& fading, float endValue, float duration) {
    // Must come before the new tween takes the same id, or it would be killed as well.
    Tweens::Kill(fading);
    const auto get = [&fading] { return fading.Alpha(); };
    const auto set = [&fading](float alpha) { fading.SetAlpha(alpha); };
    return Tweens::Value(&fading, get, set, endValue, duration).SetId(fading);
}

// The object's id, which no tween has any more.
const std::string& TakeOverId(SceneObject& object) {
    const std::string& id = StringIdForTweenerComponent::IdOf(object);
    Tweens::Kill(id);
    return id;
}

Sequence Rock(SceneObject& object) {
    constexpr float kSwingSeconds = 0.2f;
    // Eleven turns of 0.2 seconds make a pass of 2.2 seconds, which ends upright.
    constexpr float kAngles[] = {5, -5, 5, -5, 5, -5, 5, -5, 0, -5, 0};

    const std::string& id = TakeOverId(object);
    Sequence sequence = Tweens::NewSequence(&object).SetId(id).SetLoops(kEndlessLoops);
    for (const float angle : kAngles) sequence.Append(Tweens::LocalRotate(object, {0, 0, angle}, kSwingSeconds));
    return sequence;
}

}  // namespace

KW_DEFINE_TYPE(StringIdForTweenerComponent) {}

const std::string& StringIdForTweenerComponent::IdOf(SceneObject& object) {
    // A generator of its own, so that an animation never changes what the game draws by lot, seeded in each run.
    static std::optional<Random> random;
    [[maybe_unused]] static const bool kStartsAgain = StartsAgainEachRun(random);
    if (!random) random.emplace(Random::SeedOr(Time::Nanoseconds()));

    std::string& id = object.GetOrAddComponent<StringIdForTweenerComponent>().mStringIdForTweener;
    // Drawn only once for an object, so that later calls find the tweens started under it. Each
    // number is padded to 16 hex digits.
    if (id.empty()) id = fmt::format("{:016x}{:016x}", random->Next(), random->Next());
    return id;
}

namespace TweenExtension {

Tween DOFade(Panel& panel, float endValue, float duration) {
    return Fade(panel, endValue, duration);
}

Tween DOFade(Widget& widget, float endValue, float duration) {
    return Fade(widget, endValue, duration);
}

Tween DOFadeFrom(SceneObject& object, float start, float end, float duration) {
    const std::string& id = StringIdForTweenerComponent::IdOf(object);
    // Runs before the panel is looked for, so an object without one still has its tweens
    // completed.
    Tweens::Complete(id);
    auto* panel = object.GetComponent<Panel>();
    if (!panel) return {};
    panel->SetAlpha(start);
    return DOFade(*panel, end, duration).SetId(id);
}

void DOCrossFade(SceneObject& object, float end, float secondsPerUnit) {
    if (auto* panel = object.GetComponent<Panel>()) {
        // The time grows with the distance left: from 0.25 to 1 at 2 seconds a unit it is 0.75 * 2
        // = 1.5 seconds.
        DOFade(*panel, end, std::abs(end - panel->Alpha()) * secondsPerUnit).SetEase(Ease::InOutSine);
    }
}

Tween DOMove(SceneObject& object, Vec3 end, float duration) {
    const std::string& id = TakeOverId(object);
    return Tweens::LocalMove(object, end, duration).SetSnapping().SetId(id);
}

Tween DOCoinMove(SceneObject& object, Vec3 end, float duration) {
    constexpr float kSwing = 40;

    const std::string& id = TakeOverId(object);
    const Vec3 start = object.LocalPosition();
    // The midpoint is pushed against the direction of travel: from x 0 to 200 the path goes
    // through 100 - 40 = 60. Equal x values count as moving right.
    const std::array points{(start + end) / 2.f + Vec3(end.x < start.x ? kSwing : -kSwing, 0, 0), end};
    return Tweens::LocalPath(object, points, duration, PathType::CatmullRom).SetSnapping().SetId(id);
}

Tween DOCoinRoute(SceneObject& shape, Vec3 start, Vec3 end, float duration) {
    const Vec3 detour(0.05f, -0.05f, 0);

    const std::string& id = StringIdForTweenerComponent::IdOf(shape);
    Tweens::Complete(id);
    // Completing an earlier tween can still write scale and position, so both are set only after
    // it.
    shape.SetLocalScale(Vec3(1));
    shape.SetPosition(start);
    const std::array points{(start + end) / 2.f + detour, end};
    return Tweens::Path(shape, points, duration, PathType::Straight)
        .SetEase(Ease::InSine)
        .SetId(id)
        .OnComplete(&shape, [&shape] { PrefabPoolExtensions::GreenRecycle(shape); });
}

Tween DOScaleFrom(SceneObject& object, Vec3 start, Vec3 end, float duration) {
    Tweens::Kill(object);
    // The component would write the same scale as the new tween. It stays disabled afterwards.
    if (auto* authored = object.GetComponent<ScaleTween>()) authored->SetEnabled(false);
    object.SetLocalScale(start);
    return Tweens::Scale(object, end, duration);
}

void DOKill(SceneObject& object, bool complete) {
    const std::string& id = StringIdForTweenerComponent::IdOf(object);
    if (complete) {
        Tweens::Complete(id);
        Tweens::Complete(object);
    } else {
        // Both keys are needed, since tweens such as those of DOScaleFrom and DOSpritePunch are
        // given no id here.
        Tweens::Kill(id);
        Tweens::Kill(object);
    }
}

Tween DOSpritePunch(SceneObject& object, Vec3 punch, float duration) {
    Tweens::Complete(object);
    return Tweens::Punch(object, punch, duration);
}

void DOPopScale(SceneObject& object, float scale) {
    const std::string& id = StringIdForTweenerComponent::IdOf(object);
    Tweens::Complete(id);
    // Read only after the completion: in the middle of an earlier pop the swollen scale would be
    // taken for the resting one, and repeated pops would grow the object.
    const Vec3 resting = object.LocalScale();
    Tweens::NewSequence(&object)
        .SetId(id)
        .Insert(0, Tweens::Scale(object, resting * scale, 0.2f))
        .Insert(0.3f, Tweens::Scale(object, resting, 0.2f));
}

void DOShakePunch(SceneObject& object) {
    struct Hop {
        float start;
        float height;
        float secondsEachWay;
    };
    // The hops fill 0 to 0.4, 0.6 to 1 and 1 to 1.2 seconds; for the rest of the 2.2 second pass
    // the object only rocks.
    constexpr Hop kHops[] = {{0, 0.19f, 0.2f}, {0.6f, 0.19f, 0.2f}, {1, 0.09f, 0.1f}};

    // The hops join the rocking sequence, so they loop with it and end with the same id.
    const Sequence sequence = Rock(object);
    for (const auto& [start, height, seconds] : kHops) {
        sequence.Insert(start, Tweens::LocalMove(object, {0, height, 0}, seconds));
        sequence.Insert(start + seconds, Tweens::LocalMove(object, Vec3(0), seconds));
    }
}

void DOShakeRoundZAxis(SceneObject& object) {
    Rock(object);
}

}  // namespace TweenExtension
}  // namespace kw

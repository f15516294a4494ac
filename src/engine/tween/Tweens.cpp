/*
 * Holds the motions that play in one list and drives them once a frame. The factories create a
 * motion, leave its ownership with the list and return a handle that only points to it weakly.
 * Update advances what plays and afterwards drops what has ended or gone into a sequence. Kill and
 * Complete search the same list by id or object and leave the removal to the next Update.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Motions.h"
#include "engine/tween/Timeline.h"

namespace kw::Tweens {
namespace {

// Getter and setter pairs, so that one motion class can serve several properties.
constexpr VectorProperty kPosition{&SceneObject::Position, &SceneObject::SetPosition};
constexpr VectorProperty kLocalPosition{&SceneObject::LocalPosition, &SceneObject::SetLocalPosition};
constexpr VectorProperty kLocalScale{&SceneObject::LocalScale, &SceneObject::SetLocalScale};

// In creation order. Only `Update` removes any, so no motion is freed from inside its own callbacks.
std::vector<std::shared_ptr<Motion>> gMotions;

// emplace_back returns the new element, which converts to the weak pointer. The list stays the
// owner, so a tween plays on when its handle is dropped.
template <class Kind, class... Args>
std::weak_ptr<Motion> Play(Args&&... args) {
    return gMotions.emplace_back(std::make_shared<Kind>(std::forward<Args>(args)...));
}

// A nested motion is played by its timeline, so it must not be advanced, found or counted here as
// well.
bool PlaysOnItsOwn(const Motion& motion) {
    return motion.IsAlive() && !motion.IsNested();
}

// By index, and only those that are there now: the visitor's callbacks can make more.
template <class Visitor>
void ForEachPlaying(Visitor visit) {
    // A callback that makes a tween can move the vector's storage, which would break iterators.
    // The motions themselves stay where they are, so the reference given to the visitor holds.
    // With three motions at the start, a fourth made on the way is first visited by the next walk.
    for (std::size_t i = 0, count = gMotions.size(); i < count; ++i) {
        if (PlaysOnItsOwn(*gMotions[i])) visit(*gMotions[i]);
    }
}

bool Matches(const Motion::Settings& settings, std::string_view id) {
    // Giving a tween an object id clears its text, so an empty key has to be refused or it would
    // find those tweens.
    return !id.empty() && settings.textId == id;
}

bool Matches(const Motion::Settings& settings, const Object& key) {
    // An object matches as id or as target, so one Kill with an object can end tweens that were
    // tagged in different ways.
    return settings.objectId == key.InstanceId() || settings.target == key.InstanceId();
}

template <class Key>
void KillMatching(const Key& key) {
    ForEachPlaying([&](Motion& motion) {
        if (Matches(motion.GetSettings(), key)) motion.Kill();
    });
}

template <class Key>
void CompleteMatching(const Key& key, TweenCallbacks callbacks) {
    ForEachPlaying([&](Motion& motion) {
        if (Matches(motion.GetSettings(), key)) motion.Complete(callbacks);
    });
}

void RemoveFinished() {
    // What the callbacks captured may use tweens as it is destroyed, so they go once the list is in order again.
    std::vector<std::shared_ptr<Motion>> finished;
    for (std::shared_ptr<Motion>& motion : gMotions) {
        // This takes out motions that went into a sequence too: the timeline has its own share of
        // them by then.
        if (!PlaysOnItsOwn(*motion)) finished.push_back(std::move(motion));
    }
    // The entries moved from above are null now. Erasing these keeps the rest in creation order.
    if (!finished.empty()) std::erase(gMotions, nullptr);
}

}  // namespace

Tween Move(SceneObject& object, Vec3 end, float duration) {
    return Tween(Play<VectorMotion>(object, duration, kPosition, end, std::nullopt));
}

Tween Move(SceneObject& object, Axis axis, float end, float duration) {
    // Vec3(end) puts the number into all three components, so the one that the axis names holds
    // it, whichever it is.
    return Tween(Play<VectorMotion>(object, duration, kPosition, Vec3(end), axis));
}

Tween LocalMove(SceneObject& object, Vec3 end, float duration) {
    return Tween(Play<VectorMotion>(object, duration, kLocalPosition, end, std::nullopt));
}

Tween LocalMove(SceneObject& object, Axis axis, float end, float duration) {
    return Tween(Play<VectorMotion>(object, duration, kLocalPosition, Vec3(end), axis));
}

Tween Scale(SceneObject& object, Vec3 end, float duration) {
    return Tween(Play<VectorMotion>(object, duration, kLocalScale, end, std::nullopt));
}

Tween Scale(SceneObject& object, float end, float duration) {
    return Scale(object, Vec3(end), duration);
}

Tween Scale(SceneObject& object, Axis axis, float end, float duration) {
    return Tween(Play<VectorMotion>(object, duration, kLocalScale, Vec3(end), axis));
}

Tween LocalRotate(SceneObject& object, Vec3 angles, float duration, Turn turn) {
    return Tween(Play<RotationMotion>(object, duration, angles, turn));
}

Tween Punch(SceneObject& object, Vec3 offset, float duration) {
    return Tween(Play<PunchMotion>(object, duration, offset));
}

Tween Path(SceneObject& object, std::span<const Vec3> points, float duration, PathType type) {
    return Tween(Play<PathMotion>(object, duration, kPosition, points, type));
}

Tween LocalPath(SceneObject& object, std::span<const Vec3> points, float duration, PathType type) {
    return Tween(Play<PathMotion>(object, duration, kLocalPosition, points, type));
}

Tween Fade(SpriteRenderer& renderer, float alpha, float duration) {
    // The renderer is captured by reference, which holds because it is also the owner, and the
    // tween dies with its owner.
    const auto get = [&renderer] { return renderer.GetColor().a; };
    // Reads the present colour at each step, so a tint that changes during the fade is kept and
    // only alpha is written.
    const auto set = [&renderer](float value) { renderer.SetColor(renderer.GetColor().WithAlpha(value)); };
    return Value(renderer, get, set, alpha, duration).SetTarget(renderer);
}

Tween Value(OwnerRef owner, std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    return Tween(Play<ValueMotion>(owner, duration, std::move(get), std::move(set), end));
}

Tween Value(OwnerRef owner, float start, std::function<void(float)> set, float end, float duration) {
    // A getter that returns a constant makes the tween start from the given number, whatever the
    // property holds at that time.
    const auto get = [start] { return start; };
    return Value(owner, get, std::move(set), end, duration);
}

Sequence NewSequence(OwnerRef owner) {
    return Sequence(Play<Timeline>(owner));
}

void Kill(std::string_view id) {
    KillMatching(id);
}

void Kill(const Object& key) {
    KillMatching(key);
}

void Complete(std::string_view id, TweenCallbacks callbacks) {
    CompleteMatching(id, callbacks);
}

void Complete(const Object& key, TweenCallbacks callbacks) {
    CompleteMatching(key, callbacks);
}

std::size_t Count() {
    // Motions that have ended but still await removal are not counted, so this can be less than
    // the length of the list.
    return std::ranges::count_if(gMotions, [](const auto& motion) { return PlaysOnItsOwn(*motion); });
}

void Update() {
    const float delta = Time::Delta();
    // Removal waits until the walk is over, because the walk goes by index up to a count taken
    // beforehand.
    ForEachPlaying([delta](Motion& motion) { motion.Advance(delta); });
    RemoveFinished();
}

// The exchange empties the list before the old motions are destroyed. If what their callbacks
// captured makes new tweens as it goes, they land in the fresh list, and the loop repeats until
// none are left.
void Shutdown() {
    while (!gMotions.empty()) std::exchange(gMotions, {});
}

}  // namespace kw::Tweens

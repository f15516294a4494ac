/*
 * Controls the looks of one flying half of a rocket: its smoke, its two trail clips and the draw
 * order of its parts. Rest puts the head back and hides smoke and trails, Ignite starts them as
 * the head takes off, and FadeTrails changes their alpha. The trails are reached through
 * ForEachTrail, which passes over missing children, and the tweens run on the TimedWork that the
 * caller hands in.
 */
#include "items/powerups/RocketHead.h"

#include <string_view>

#include "board/TimedWork.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "resources/caches/SpriteAnim.h"

namespace kw {
namespace {

struct Trail {
    std::string_view child;
    std::string_view clip;
    int poolId;
    Color color;
    int order;
};

// Both colors have alpha 0, from which Ignite fades the trails in, and the negative orders put
// them behind the head.
constexpr Trail kTrails[] = {
    {"RocketTrail", "explode-beam-blast", 310001, {0.99215686f, 0.26666668f, 0.092156865f, 0}, -2},
    {"LightTr", "explode-beam-light", 31001, {1, 1, 1, 0}, -1},
};
constexpr std::string_view kSmoke = "SmokeTrail";
constexpr int kSmokeOrder = -3;
constexpr int kHeadOrder = 2;
constexpr float FadeInTrail = 0.042f;

// Where the two halves of a rocket meet, the right or the lower one lies on top.
int BodyOrder(Direction direction) {
    // A horizontal pair gets 4 for left and 6 for right, a vertical one 6 for up and 8 for down,
    // so the two halves never share an order.
    return direction == Direction::Left ? 4 : direction == Direction::Down ? 8 : 6;
}

template <class Action>
void ForEachTrail(const SceneObject& head, Action action) {
    for (const Trail& trail : kTrails) {
        const SceneObject* child = head.Find(trail.child);
        if (SpriteAnim* animation = child ? child->GetComponent<SpriteAnim>() : nullptr) action(trail, *animation);
    }
}

void ShowSmoke(const SceneObject& head, bool show) {
    if (SceneObject* smoke = head.Find(kSmoke)) smoke->SetActive(show);
}

}  // namespace

KW_DEFINE_TYPE(RocketHead) {
    type.Field("mDirection", &RocketHead::mDirection);
}

void RocketHead::Rest() {
    // The first call records the position, so it must come before any flight has moved the head.
    // Later calls return the head to it.
    if (!mRestPosition) mRestPosition = Owner().LocalPosition();
    Owner().SetLocalPosition(*mRestPosition);
    ShowSmoke(Owner(), false);
    ForEachTrail(Owner(), [](const Trail& trail, SpriteAnim& animation) {
        // Stopped before the sprite is cleared, since a running clip could set another one.
        animation.Stop();
        animation.CahcedSpriteRenderer()->SetSprite(nullptr);
        animation.CahcedSpriteRenderer()->SetColor(trail.color);
    });
}

void RocketHead::Ignite(TimedWork& work) {
    ShowSmoke(Owner(), true);
    ForEachTrail(Owner(), [](const Trail& trail, SpriteAnim& animation) {
        animation.Init(trail.poolId);
        animation.PlayAnimation(trail.clip);
    });
    FadeTrails(work, 1, FadeInTrail);
}

void RocketHead::FadeTrails(TimedWork& work, float alpha, float seconds) {
    ForEachTrail(Owner(), [&](const Trail&, SpriteAnim& animation) {
        work.Play(Tweens::Fade(*animation.CahcedSpriteRenderer(), alpha, seconds));
    });
}

void RocketHead::Sort(Sorting sorting) {
    (sorting + kSmokeOrder).ApplyTo(Owner(), kSmoke);
    for (const Trail& trail : kTrails) (sorting + trail.order).ApplyTo(Owner(), trail.child);
    (sorting + kHeadOrder).ApplyTo(Owner(), ".");
    (sorting + BodyOrder(mDirection)).ApplyTo(Owner(), "BODY");
}

}  // namespace kw

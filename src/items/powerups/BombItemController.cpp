#include "items/powerups/BombItemController.h"

#include <utility>

#include "engine/render/effects/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "items/ItemParts.h"

namespace kw {
namespace {

constexpr PartOrder kParts[] = {{"SpriteRenderer", 4}, {"Badge", 6}, {"TopBase", 10}, {"TopBase/Rope", 12}};

// The swing is three sways of two turns each, in degrees, with a rest before each.
constexpr std::pair<float, float> kSways[] = {{10, 4}, {-4, 4}, {8, -8}};
constexpr float kTurnSeconds = 0.2f;
constexpr float kRestSeconds = 0.12f;

}  // namespace

KW_DEFINE_TYPE(BombItemController) {}

void BombItemController::PlayAnimation() {
    StopSwing();
    const Sequence swing = Tweens::NewSequence(this).SetLoops(kEndlessLoops, LoopType::Yoyo);
    // The first rest is the way back to upright.
    swing.Append(Tweens::LocalRotate(Owner(), {}, kRestSeconds).SetEase(Ease::InSine));
    for (const auto& sway : kSways) {
        if (&sway != kSways) swing.AppendInterval(kRestSeconds);
        for (const float degrees : {sway.first, sway.second}) {
            swing.Append(Tweens::LocalRotate(Owner(), {0, 0, degrees}, kTurnSeconds, Turn::Relative));
        }
    }
    mSwing = swing;
}

void BombItemController::Sort(Sorting sorting) {
    SortParts(Owner(), kParts, sorting);

    // Sparks fly over all items, unless a tutorial has lifted the bomb above those.
    const SceneObject* sparks = Owner().Find("BombSparks");
    if (!sparks) return;
    for (ParticleSystem* system : sparks->GetComponentsInChildren<ParticleSystem>(Search::IncludeInactive)) {
        system->SetSortingLayer(sorting.LayerId == SortingLayer::Header ? SortingLayer::Header
                                                                        : SortingLayer::BlockEffect);
    }
}

void BombItemController::StopSwing() {
    mSwing.Kill();
    Tweens::Complete(Owner());
}

}  // namespace kw

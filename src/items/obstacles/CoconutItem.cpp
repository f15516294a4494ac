/*
 * Shows a two-layer coconut that plays a shell clip when a layer goes and throws juice when it
 * explodes, with the shell's animator looked up on demand and skipped where absent.
 */
#include "items/obstacles/CoconutItem.h"

#include "engine/scene/SceneObject.h"
#include "items/ClipEffect.h"
#include "resources/caches/SpriteAnim.h"

namespace kw {
namespace {

constexpr int kBurstSound = 609;
constexpr int kShellSound = 610;
constexpr int kShellPoolId = 34001;
constexpr HitClip kShell{"explode-coconut-ani-1", 1, 0.62f};
constexpr ClipEffect kJuice{"Game/CoconutExplosionParticle", 3, 35001, {"explode-coconut-ani-2", 2, 0.62f}};

}  // namespace

KW_DEFINE_TYPE(CoconutItem) {
    type.Field("ExplodeAnimator", &CoconutItem::ExplodeAnimator);
}

void CoconutItem::PlayExplodeAudio() {
    PlaySound(kBurstSound);
}

void CoconutItem::PlayOnExplodeStartedAnimation() {
    kJuice.PlayAt(Owner().Position(), "JuicesAnimator");
}

void CoconutItem::AfterPoolInit() {
    LayeredItem::AfterPoolInit();
    if (SpriteAnim* shell = FindShellAnimator()) {
        shell->Init(kShellPoolId);
        // Keeps a coconut from the pool from showing a shell before it is cracked.
        HitClip::Hide(*shell);
    }
}

void CoconutItem::ShowLayer() {
    // Two layers show sprite 1, the last layer shows sprite 0.
    ShowSprite(kCubeAtlas, LayersLeft() > 1 ? "Blocks-coconut-1" : "Blocks-coconut-0");
}

void CoconutItem::TransformToLayer() {
    PlaySound(kShellSound);
    if (SpriteAnim* shell = FindShellAnimator()) kShell.PlayInFrontOf(GetSorting(), *shell);
}

SpriteAnim* CoconutItem::FindShellAnimator() const {
    // Null when the field is unset, so both callers check the result.
    return ExplodeAnimator ? ExplodeAnimator->GetComponent<SpriteAnim>() : nullptr;
}

}  // namespace kw

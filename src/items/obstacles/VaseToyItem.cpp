/*
 * Gives the vase its sounds and pictures. The picture's name ends in the number of layers left,
 * and a crack plays the same burst as the final break, with a shake added.
 */
#include "items/obstacles/VaseToyItem.h"

#include <fmt/format.h>

namespace kw {
namespace {

constexpr int kBreakSound = 620;
constexpr int kFirstCrackSound = 622;
constexpr int kSecondCrackSound = 623;

}  // namespace

KW_DEFINE_TYPE(VaseToyItem) {}

void VaseToyItem::PlayExplodeAudio() {
    PlaySound(kBreakSound, PlayMode::Single);
}

void VaseToyItem::PlayOnExplodeStartedAnimation() {
    PlayEffect("Game/VaseExplosionParticle", kLongEffect);
}

void VaseToyItem::ShowLayer() {
    ShowSprite(kItemAtlas, fmt::format("Blocks-Item-Vase-{}", LayersLeft()));
}

void VaseToyItem::TransformToLayer() {
    // The count has already fallen, so the first crack sees 2 and the second sees 1.
    PlaySound(LayersLeft() > 1 ? kFirstCrackSound : kSecondCrackSound, PlayMode::Single);
    Shake();
    PlayOnExplodeStartedAnimation();
}

}  // namespace kw

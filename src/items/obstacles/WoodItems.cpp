/*
 * Supplies the pictures, sounds and effects of two wooden obstacles. The first has one fixed
 * picture, while the second picks its picture by the layers left and reacts to a lost layer apart
 * from its final break.
 */
#include "items/obstacles/WoodItems.h"

#include <fmt/format.h>

namespace kw {
namespace {

constexpr int kBoxSound = 613;
constexpr int kCrateSound = 614;
constexpr int kPlankSound = 615;

}  // namespace

KW_DEFINE_TYPE(WoodLegoItem) {}

void WoodLegoItem::SetData() {
    ShowSprite(kCubeAtlas, "Blocks-Item-Lego-0");
}

void WoodLegoItem::PlayExplodeAudio() {
    PlaySoundUnlessBlasted(kBoxSound);
}

void WoodLegoItem::PlayOnExplodeStartedAnimation() {
    PlayEffect("Game/WoodExplodeParticle", kLongEffect);
}

KW_DEFINE_TYPE(WoodStripItem) {}

void WoodStripItem::PlayExplodeAudio() {
    PlaySound(kCrateSound);
}

void WoodStripItem::PlayOnExplodeStartedAnimation() {
    PlayEffect("Game/WoodStripExplosionParticle", kLongEffect);
}

void WoodStripItem::ShowLayer() {
    ShowSprite(kItemAtlas, fmt::format("Blocks-Item-wood-{}", LayersLeft()));
}

// A lost layer gets a shake and a short effect, and the long one is kept for the break.
void WoodStripItem::TransformToLayer() {
    PlaySound(kPlankSound);
    Shake();
    PlayEffect("Game/PS_PillarParticle", kShortEffect);
}

}  // namespace kw

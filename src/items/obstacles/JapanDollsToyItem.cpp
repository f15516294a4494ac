/*
 * Draws nesting dolls from one table, where the number of layers left picks the sprite, scale,
 * offset and explosion of the doll concerned.
 */
#include "items/obstacles/JapanDollsToyItem.h"

#include "board/blocks/BlockAnimationController.h"
#include "engine/scene/SceneObject.h"

namespace kw {
namespace {

constexpr int kLastDollSound = 606;
constexpr int kOuterDollSound = 607;

struct Doll {
    std::string_view sprite;
    float scale;
    float offsetY;
    std::string_view explosion;
};

// From the innermost.
constexpr Doll kDolls[] = {
    {"Blocks-Item-ball-r-1", 0.72f, 2, "Game/JapanDollsExplosionParticleYellow"},
    {"Blocks-Item-ball-r-2", 0.82f, 0, "Game/JapanDollsExplosionParticleBlue"},
    {"Blocks-Item-ball-r-3", 0.90f, -2, "Game/JapanDollsExplosionParticleGreen"},
};

}  // namespace

KW_DEFINE_TYPE(JapanDollsToyItem) {}

void JapanDollsToyItem::PlayExplodeAudio() {
    PlaySound(kLastDollSound, PlayMode::Single);
}

void JapanDollsToyItem::PlayOnExplodeStartedAnimation() {
    PlayEffect(kDolls[0].explosion, kShortEffect);
}

void JapanDollsToyItem::AfterPoolInit() {
    LayeredItem::AfterPoolInit();
    if (mBlockController) mBlockController->StartPuppetToyAnimation();
}

void JapanDollsToyItem::ShowLayer() {
    // Three layers pick index 2, the outermost doll, and one layer picks index 0; a count outside
    // 1 to 3 would read outside the table.
    const Doll& doll = kDolls[LayersLeft() - 1];
    ShowSprite(kItemAtlas, doll.sprite);
    if (SceneObject* fixer = ParentContainer->Find("ToyFixer/PositionFixer")) {
        fixer->SetLocalScale(Vec3(doll.scale));
        fixer->SetLocalPosition({0, doll.offsetY, 0});
    }
}

void JapanDollsToyItem::TransformToLayer() {
    PlaySound(kOuterDollSound, PlayMode::Single);
    // Counts on the layer being gone already: with two left, index 2 is the outermost doll that
    // has just opened, while 3 would lie past the end.
    PlayEffect(kDolls[LayersLeft()].explosion, kShortEffect);
}

}  // namespace kw

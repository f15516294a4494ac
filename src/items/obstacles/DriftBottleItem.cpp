/*
 * Draws a two-layer bottle with its letter, and on losing a layer swings it for four seconds
 * before the idle animation resumes.
 */
#include "items/obstacles/DriftBottleItem.h"

#include "board/blocks/BlockAnimationController.h"
#include "engine/render/SpriteRenderer.h"

namespace kw {
namespace {

constexpr int kBreakSound = 581;
constexpr int kCrackSound = 582;
constexpr int kLetterLift = -2;
constexpr float kSwingSeconds = 4;

}  // namespace

KW_DEFINE_TYPE(DriftBottleItem) {
    type.Field("LetterSpriteRenderer", &DriftBottleItem::LetterSpriteRenderer);
}

void DriftBottleItem::PlayExplodeAudio() {
    PlaySound(kBreakSound, PlayMode::Single);
}

void DriftBottleItem::PlayOnExplodeStartedAnimation() {
    PlayEffect("Game/DriftBottleExplosionParticle", kShortEffect);
}

void DriftBottleItem::ArrangeSortingOrders(Sorting sorting) {
    LayeredItem::ArrangeSortingOrders(sorting);
    // Two orders below the sorting handed to the base, so the letter lies behind whatever is drawn
    // at that order.
    if (LetterSpriteRenderer) (sorting + kLetterLift).ApplyTo(*LetterSpriteRenderer);
}

void DriftBottleItem::AfterPoolInit() {
    LayeredItem::AfterPoolInit();
    if (mBlockController) mBlockController->StartBottleToyAnimation();
}

void DriftBottleItem::ShowLayer() {
    ShowSprite(kItemAtlas, LayersLeft() > 1 ? "Blocks-Item-bottle-3" : "Blocks-Item-bottle-2");
}

void DriftBottleItem::TransformToLayer() {
    PlaySound(kCrackSound, PlayMode::Single);
    if (!mBlockController) return;
    mBlockController->StartCrashSwingAnimation();
    // The return to idle is timed from the start of the swing; without this callback nothing in
    // the class would bring it back before the next AfterPoolInit.
    Work().NewSequence().InsertCallback(kSwingSeconds, [this] { mBlockController->StartBottleToyAnimation(); });
}

}  // namespace kw

/*
 * Gives obstacles shared helpers for sprites, effects and sounds, and stops the block animation
 * when an item is removed. OnCreate looks the animation controller up once; Shake and
 * OnBeforeRemove skip it where the template has none.
 */
#include "items/ObstacleItem.h"

#include "board/blocks/BlockAnimationController.h"
#include "engine/render/SpriteRenderer.h"
#include "playscene/effects/TrailParticlePlayer.h"
#include "resources/caches/AssetPoolSprite.h"

namespace kw {

KW_DEFINE_TYPE(ObstacleItem) {}

void ObstacleItem::OnBeforeRemove() {
    SpriteBaseItem::OnBeforeRemove();
    // An animator that was merely frozen would take the next use's start for a repeat, and stay frozen.
    if (mBlockController) mBlockController->StopAnimation();
}

void ObstacleItem::OnCreate() {
    // The search includes inactive children, so a controller that is hidden at creation is found
    // too.
    mBlockController = Owner().GetComponentInChildren<BlockAnimationController>(Search::IncludeInactive);
}

void ObstacleItem::ShowSprite(std::string_view atlas, std::string_view sprite) {
    CurrentSpriteRenderer->SetSprite(AssetPoolSprite::GetSprite(atlas, sprite));
}

void ObstacleItem::Shake() {
    if (mBlockController) mBlockController->StartBlockShakeAnimation();
}

void ObstacleItem::PlayEffect(std::string_view file, float seconds) const {
    TrailParticlePlayer::PlayAt(file, Owner().Position(), seconds);
}

void ObstacleItem::PlaySound(int id, PlayMode mode) {
    AudioSourceMgr::PlaySound(id, false, 0, mode);
}

// Stays silent as soon as `mExplodedByReason` holds anything but None.
void ObstacleItem::PlaySoundUnlessBlasted(int id, PlayMode mode) const {
    if (mExplodedByReason == ExplodeReason::None) PlaySound(id, mode);
}

}  // namespace kw

/*
 * Starts a pooled particle effect and then a sprite clip on an animator found inside it. Both
 * public methods go through Play and differ in where that animator sits and what scale it gets.
 */
#include "items/ClipEffect.h"

#include "foundation/BrulUITools.h"
#include "playscene/effects/TrailParticlePlayer.h"
#include "playscene/views/BoardFooter.h"
#include "resources/caches/SpriteAnim.h"

namespace kw {
namespace {

SpriteRenderer* Play(const ClipEffect& effect, Vec3 position, std::string_view path, Vec3 scale, Color color) {
    const TrailParticlePlayer* player = TrailParticlePlayer::PlayAt(effect.file, position, effect.seconds);
    SpriteAnim* animator = player ? BrulUIPrefs::FindCall<SpriteAnim>(&player->Owner(), path) : nullptr;
    // When the effect did start but has no animator at `path`, its particles still run and just
    // the clip is left out.
    if (!animator) return nullptr;

    animator->Owner().SetLocalScale(scale);
    animator->Init(effect.poolId);
    effect.clip.Play(*animator, color);
    return animator->CahcedSpriteRenderer();
}

}  // namespace

void ClipEffect::PlayAt(Vec3 position, std::string_view child, float scale) const {
    Play(*this, position, child, Vec3(scale * BoardFooter::PixSpriteScale * BoardFooter::Pix2InvScrHeight), kWhite);
}

SpriteRenderer* ClipEffect::PlayOver(const SceneObject& item, Vec3 position, Color color) const {
    return Play(*this, position, ".", item.WorldScale(), color);
}

}  // namespace kw

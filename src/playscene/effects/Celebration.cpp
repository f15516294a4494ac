/*
 * Spawns one pooled particle burst for two occasions, which differ in sorting layer and in how
 * long the burst stays out.
 */
#include "playscene/effects/Celebration.h"

#include "engine/render/effects/ParticleSystem.h"
#include "playscene/effects/TrailParticlePlayer.h"

namespace kw::Celebration {
namespace {

constexpr float kSecondsOnDialog = 3;

void Play(Vec3 position, float seconds, SortingLayer layer) {
    TrailParticlePlayer* burst = TrailParticlePlayer::PlayAt("Game/ComboCreationParticle", position, seconds);
    if (!burst) return;
    // The layer is set at each use, because a burst from the pool may still carry the other
    // occasion's layer.
    for (ParticleSystem* system : burst->Owner().GetComponentsInChildren<ParticleSystem>()) {
        system->SetSortingLayer(layer);
    }
}

}  // namespace

void PlayOnBoard(Vec3 position, float seconds) {
    Play(position, seconds, SortingLayer::VeryFront);
}

void PlayOnDialog(Vec3 position) {
    Play(position, kSecondsOnDialog, SortingLayer::Dialog);
}

}  // namespace kw::Celebration

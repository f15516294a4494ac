/*
 * Drives a list of particle systems as one effect. The list is gathered once, at creation, so an
 * effect reused from the pool plays the same systems again.
 */
#include "playscene/effects/TrailParticlePlayer.h"

#include "engine/render/effects/ParticleSystem.h"

namespace kw {

KW_DEFINE_TYPE(TrailParticlePlayer) {}

TrailParticlePlayer* TrailParticlePlayer::PlayAt(std::string_view file, Vec3 position, float seconds) {
    return EffectPlayer::PlayAt<TrailParticlePlayer>(file, position, seconds);
}

void TrailParticlePlayer::Play() {
    for (const Ref<ParticleSystem>& system : mSystems) system->Play();
}

void TrailParticlePlayer::Stop() {
    for (const Ref<ParticleSystem>& system : mSystems) system->Stop();
}

void TrailParticlePlayer::SetLoop(bool loop) {
    for (const Ref<ParticleSystem>& system : mSystems) {
        system->Clear();
        system->SetLoop(loop);
    }
}

void TrailParticlePlayer::OnCreate() {
    // Systems added below the object later are not picked up, and neither Play, Stop nor SetLoop
    // reaches them.
    const std::vector<ParticleSystem*> systems = Owner().GetComponentsInChildren<ParticleSystem>();
    mSystems.assign(systems.begin(), systems.end());
}

}  // namespace kw

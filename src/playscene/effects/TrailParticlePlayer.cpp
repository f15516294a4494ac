#include "playscene/effects/TrailParticlePlayer.h"

#include "engine/render/effects/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "resources/pools/PrefabPoolExtensions.h"

namespace kw {

KW_DEFINE_TYPE(TrailParticlePlayer) {}

TrailParticlePlayer* TrailParticlePlayer::PlayAt(std::string_view file, Vec3 position, float seconds) {
    auto* player = PrefabPoolExtensions::Spawn<TrailParticlePlayer>(nullptr, file, position);
    if (!player) return nullptr;
    player->DeadToGreenRecycle(seconds);
    player->Play();
    return player;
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

void TrailParticlePlayer::DeadToGreenRecycle(float seconds) {
    mTimedReturn.Kill();
    mTimedReturn = Tweens::NewSequence(this).AppendInterval(seconds).OnComplete(this, [this] { DeadToInstantly(); });
}

void TrailParticlePlayer::DeadToInstantly() {
    mTimedReturn.Kill();
    PrefabPoolExtensions::GreenRecycle(Owner());
}

void TrailParticlePlayer::OnCreate() {
    for (ParticleSystem* system : Owner().GetComponentsInChildren<ParticleSystem>()) mSystems.emplace_back(system);
}

}  // namespace kw

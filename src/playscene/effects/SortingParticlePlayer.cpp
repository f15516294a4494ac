/*
 * Passes play, stop and tint to two optional particle systems, and gives each its own sorting
 * order. Spawning and the timed return to the pool come from EffectPlayer.
 */
#include "playscene/effects/SortingParticlePlayer.h"

#include "engine/render/effects/ParticleSystem.h"

namespace kw {

KW_DEFINE_TYPE(SortingParticlePlayer) {
    type.Field("FirstParticle", &SortingParticlePlayer::FirstParticle);
    type.Field("SecondParticle", &SortingParticlePlayer::SecondParticle);
}

// Skips a system that is not set, so callers need no checks.
template <class Action>
void SortingParticlePlayer::ForBoth(Action action) {
    if (FirstParticle) action(*FirstParticle);
    if (SecondParticle) action(*SecondParticle);
}

SortingParticlePlayer* SortingParticlePlayer::PlayAt(std::string_view file, Vec3 position, float seconds) {
    return EffectPlayer::PlayAt<SortingParticlePlayer>(file, position, seconds);
}

void SortingParticlePlayer::Play() {
    ForBoth([](ParticleSystem& system) { system.Play(); });
}

void SortingParticlePlayer::Stop() {
    ForBoth([](ParticleSystem& system) {
        system.Stop();
        // Stopping only ends the emission; this removes the particles already out.
        system.Clear();
    });
}

void SortingParticlePlayer::Sort(int sortingOrder, int increase) {
    // Order 10 with increase 2 gives 10 and 12; a negative increase puts the second behind.
    if (FirstParticle) FirstParticle->SetSortingOrder(sortingOrder);
    if (SecondParticle) SecondParticle->SetSortingOrder(sortingOrder + increase);
}

void SortingParticlePlayer::SetColored(Color color) {
    ForBoth([color](ParticleSystem& system) { system.SetStartColor(color); });
}

}  // namespace kw

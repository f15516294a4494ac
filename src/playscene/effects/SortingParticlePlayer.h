#pragma once

#include <string_view>

#include "playscene/effects/EffectPlayer.h"

namespace kw {

class ParticleSystem;

// Plays two particle systems that the caller can sort and tint. Fields: FirstParticle, SecondParticle; either may be
// left out.
class SortingParticlePlayer : public EffectPlayer {
    KW_TYPE(SortingParticlePlayer, EffectPlayer);

public:
    static SortingParticlePlayer* PlayAt(std::string_view file, Vec3 position, float seconds);

    void Play() override;
    // Also clears the particles.
    void Stop();
    // The second system is drawn `increase` orders in front of the first. Both keep their sorting layers.
    void Sort(int sortingOrder, int increase);
    void SetColored(Color color);

private:
    template <class Action>
    void ForBoth(Action action);

    Ref<ParticleSystem> FirstParticle;
    Ref<ParticleSystem> SecondParticle;
};

}  // namespace kw

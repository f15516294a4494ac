#pragma once

#include <string_view>

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "resources/pools/PrefabPoolExtensions.h"

namespace kw {

// Sits on the root of a pooled effect: plays its particle systems and gives the effect back to the pool.
class EffectPlayer : public Component {
    KW_TYPE(EffectPlayer, Component);

public:
    // Spawns the template without a parent at a world position, plays it and returns it after `seconds`. Particles
    // come at the end of the frame, so the caller can still colour and sort it. Null without a template or a Player.
    template <class Player>
    static Player* PlayAt(std::string_view file, Vec3 position, float seconds) {
        Player* player = PrefabPoolExtensions::Spawn<Player>(nullptr, file, position);
        if (player) {
            player->DeadToGreenRecycle(seconds);
            player->Play();
        }
        return player;
    }

    virtual void Play() = 0;

    // Returns the effect after a delay. A second call starts the delay over, and any earlier return cancels it.
    void DeadToGreenRecycle(float secs);
    void DeadToInstantly();

protected:
    void OnDisable() override;

private:
    Tween mTimedReturn;
};

}  // namespace kw

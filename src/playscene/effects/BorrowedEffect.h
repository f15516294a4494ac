#pragma once

#include <utility>

#include "playscene/effects/EffectPlayer.h"

namespace kw {

// Gives a spawned effect back to its pool when it goes out of scope, so however the routine that holds it ends.
class BorrowedEffect {
public:
    // It may be null.
    explicit BorrowedEffect(EffectPlayer* player) : mPlayer(player) {}
    BorrowedEffect(BorrowedEffect&& other) noexcept : mPlayer(std::exchange(other.mPlayer, nullptr)) {}
    ~BorrowedEffect() {
        if (mPlayer) mPlayer->DeadToInstantly();
    }

private:
    Ref<EffectPlayer> mPlayer;
};

}  // namespace kw

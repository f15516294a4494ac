#pragma once

#include <array>

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "foundation/TaskCoroutine.h"

namespace kw {

class LazyTexture;

// Drops the earned stars into the win dialog's slots: the lazy textures "STAR/1" to "STAR/3" below its object.
class WonDialogAnimation : public Component {
    KW_TYPE(WonDialogAnimation, Component);

public:
    // Turns all slots grey.
    void Prepare();
    void PlayAnimation(int num);

protected:
    void OnDisable() override { Interrupt(); }

private:
    static constexpr int kStars = 3;

    struct Flight {
        Tween sequence;
        // Until it lands.
        Ref<SceneObject> bigStar;
    };

    LazyTexture* FindSlot(int star) const;
    Routine DropStars(int num);
    void StarFly(LazyTexture& slot, Flight& flight);
    void Interrupt();

    std::array<Flight, kStars> mFlights;
    TaskCoroutine mTaskWon;
};

}  // namespace kw

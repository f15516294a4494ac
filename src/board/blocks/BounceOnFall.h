#pragma once

#include "engine/tween/Tween.h"
#include "playscene/motion/FallDownListener.h"

namespace kw {

// Lets an item hop twice as it lands, the higher the faster it came.
class BounceOnFall : public FallDownListener {
    KW_TYPE(BounceOnFall, FallDownListener);

public:
    void StartFall() override { mBounce.Kill(); }
    void EndFall(float crashSpeed) override;

protected:
    void OnDisable() override { mBounce.Kill(); }

private:
    Tween mBounce;
};

}  // namespace kw

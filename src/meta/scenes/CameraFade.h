#pragma once

#include <functional>

#include "engine/scene/Component.h"

namespace kw {

class ScreenOverlay;

// The black that covers the screen while scenes change. It is made on first use, from the app object's fade template.
class CameraFade : public Component {
    KW_TYPE(CameraFade, Component);

public:
    // Jumps to `alpha0` and, after the delay, fades to `endAlpha`; then collects garbage and calls back. Of fades that
    // overlap, the newest shows once its delay is over. Throws without a fade template.
    static void StartAlphaFade(float alpha0, float endAlpha, float duration, float delay,
                               std::function<void()> onFadeFinish = nullptr);

private:
    static CameraFade& Instance();
    static void GarbageCollect();

    void SetAlpha(float alpha);

    static inline Ref<CameraFade> mInstance;

    Ref<ScreenOverlay> mOverlay;
    int mFadesStarted = 0;
    int mFadeShown = 0;
};

}  // namespace kw

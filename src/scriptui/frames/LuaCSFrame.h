#pragma once

#include <limits>
#include <optional>

#include "script/LuaToVariables.h"
#include "scriptui/frames/FrameStrata.h"

namespace kw {

// A menu, popup or overlay that an addon drives. Its `OnLoad` runs as soon as the template is instantiated.
// BrulUI2DParent makes frames, and collects those that stay hidden.
class LuaCSFrame : public LuaToVariables {
    KW_TYPE(LuaCSFrame, LuaToVariables);

public:
    static constexpr int kNeverHidden = std::numeric_limits<int>::max();

    // After `DOFadeInDestroy` the setters do nothing and the getters give BACKGROUND, 0 and 0.
    FrameStrata GetFrameStrata() const { return mStrata ? mStrata->Strata() : FrameStrata::BACKGROUND; }
    void SetFrameStrata(FrameStrata strata);
    int GetFrameLevel() const { return mStrata ? mStrata->Level() : 0; }
    void SetFrameLevel(int level);
    int GetWeightCount() const { return mStrata ? mStrata->GetWidgetsCount() : 0; }

    // Both put the frame on its parent's z axis: at `depth` world units, or beyond the camera's far plane. Hiding
    // throws without a UI camera.
    void BringToFront(float depth = 0);
    void BringToBack();
    bool IsShown() const { return mFadeOutTime == kNeverHidden; }
    // The second of the game clock at which it was hidden.
    int FadeOutTime() const { return mFadeOutTime; }
    // 0 while it is shown.
    int SecondsHidden() const;

    // Lets go of the panels, just before the object is destroyed.
    void DOFadeInDestroy() { mStrata.reset(); }

    // True when the registry's last answer for this frame's name was to make it.
    bool BeCreate = false;

protected:
    void OnCreate() override;
    void OnScriptDestroyed() override;

private:
    void BeDepthTweening(float depth);

    int mFadeOutTime = kNeverHidden;
    std::optional<FrameStrataInt> mStrata;
};

}  // namespace kw

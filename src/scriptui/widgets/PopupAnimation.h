#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

struct lua_State;

namespace kw {

class Animator;

// Opens the popup body that its field "mTarget" names with a sound, a bounce and a fade-in.
class PopupAnimation : public Component {
    KW_TYPE(PopupAnimation, Component);

public:
    static constexpr int kOpeningSound = 661;

    static constexpr std::string_view libName = "UIPopup";
    static void Register(lua_State* L);

    // An opening that is still under way is dropped, with its callback.
    void ShowPopup(std::function<void()> onOpened = nullptr, int soundId = kOpeningSound);
    // Sets a trigger, in place of "Open" and "Close", on the animators that were active under it at first.
    void PopupAnimatorState(std::string_view trigger);

protected:
    void OnCreate() override { Capture(); }

private:
    void Capture();

    Ref<SceneObject> mTarget;

    bool mCaptured = false;
    Vec3 mOriginalPosition;
    Vec3 mOriginalScale{1};
    std::vector<Ref<Animator>> mAnimators;
};

}  // namespace kw

#pragma once

#include <string_view>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

struct lua_State;

namespace kw {

// Measures the screen in UI pixels, between two anchors at opposite corners.
// Fields: Container, which has the screen's sticker, topPosition and bottomPosition.
class CameraSizer : public Component {
    KW_TYPE(CameraSizer, Component);

public:
    static constexpr std::string_view libName = "BlockFlowing";
    static void Register(lua_State* L);

    // Reads the anchors and hides them. Does nothing without a sticker.
    void DoSticker();

    // Random points on two edges, with y counted downwards: the top one has a negative y.
    Vec2 GetTopPosition() const { return RandomPointAt(-0.5f); }
    Vec2 GetBottomPosition() const { return RandomPointAt(0.5f); }

    static inline Ref<CameraSizer> main;

    int mDesignWidth = 2;
    int mDesignHeight = 2;

protected:
    void OnCreate() override;

private:
    Vec2 RandomPointAt(float shareOfHeight) const;

    Ref<SceneObject> Container;
    Ref<SceneObject> topPosition;
    Ref<SceneObject> bottomPosition;
};

}  // namespace kw

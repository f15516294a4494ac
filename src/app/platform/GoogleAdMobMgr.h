#pragma once

#include "engine/scene/Component.h"

namespace kw {

// Marks the object that carries the ads component once the scripts install it.
class GoogleAdMobMgr : public Component {
    KW_TYPE(GoogleAdMobMgr, Component);

public:
    static void Init();

    // Null before `Init`.
    static SceneObject* GetSceneObject();

private:
    static inline Ref<GoogleAdMobMgr> mInstance;
};

}  // namespace kw

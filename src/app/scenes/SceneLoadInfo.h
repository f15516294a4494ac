#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Text.h"
#include "meta/scenes/Scene1.h"

namespace kw {

class Asset;

// One staged load of the requested scene: it unloads the old one, lists and loads the templates, and builds the roots.
class SceneLoadInfo {
public:
    // The next asset step also loads this.
    static void Preload(std::string file);

    static bool HasScene() { return mScene0.has_value(); }

    // Ends the current scene, if there is one.
    static void EndScene();

    // This object must outlive the routine.
    Routine Load(bool blackScreen);

    // Builds nothing further, and lifts the fade that this load has lowered.
    void Abandon();

    float Progress() const;

private:
    Routine RunStep(Routine step, float target);
    Routine Unload();
    Routine LoadConfigCallback();
    Routine LoadAssetCallback();
    Routine LoadWithinBudget();
    Routine BuildSceneCallback();

    // Where a step has got to, for a `co_yield`.
    Wait Reached(float stepProgress);

    void CacheAssets();
    void Instantiate(const std::vector<std::string>& names, const Ref<SceneObject>& root);
    void LiftFade();
    // The scene and what waits to be loaded end with the run of the engine, whose objects they name.
    static void ForgetAtShutdown();

    static inline std::optional<Scene1> mScene0;
    static inline std::vector<std::string> mPreLoadAssetsList;

    float mPrevProgress = 0;
    float mNextProgress = 0;
    float mStepProgress = 0;
    bool mHasPreScene = false;
    bool mIsScreenCovered = false;
    bool mIsAbandoned = false;

    std::vector<std::string> mGuiNames;
    std::vector<std::string> mGameNodeNames;
    std::vector<std::string> mCachedPrefabNames;  // both of those, then the preloads
    TextMap<std::shared_ptr<Asset>> mCacheDic;
};

}  // namespace kw

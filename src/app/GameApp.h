#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/scene/Component.h"

namespace kw {

class Template;

// The app object: the one object of the first scene, which starts the game and lives as long as the process. Long
// routines run on it, and long-lived objects hang under it.
class GameApp : public Component {
    KW_TYPE(GameApp, Component);

public:
    enum class GameChoose : std::uint8_t {
        Browse,   // boots nothing
        Develop,  // boots at once
        Updater,  // runs the hot updater first
    };

    static inline Ref<GameApp> mInstance;

    // The frame rate to go back to after a scene load.
    static int mSaveFPS;

    // Creates the first scene from the app archive, in its own boot mode unless one is given. Throws when the archive
    // cannot be read.
    static void LoadFirstScene(std::optional<GameChoose> bootMode = std::nullopt);

    // Null without an app object.
    static SceneObject* GetSceneObject();

    // Milliseconds since the app object was created; wraps.
    static int GetTickCount();

    static int GetFPS();
    static void SetFPS(int fps);

    // Applies the frame rate of the global settings.
    static void LoadFPS();

    // Starts the bridge to the platform, then consent, analytics and ads.
    static void PreIAPDoInit();
    static void PreQualityDoInit();

    GameChoose m_GamePlay = GameChoose::Develop;
    std::shared_ptr<Template> m_CameraFadePrefab;

protected:
    void OnCreate() override;
    void Start() override;
    void PhysicsStep() override;
    void Update() override;
    void OnQuit() override;
    void OnDestroy() override;

private:
    static inline std::int32_t mStartTickCount = 0;

    int mStepsSinceCollection = 0;
};

}  // namespace kw

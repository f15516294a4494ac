#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include <gmock/gmock.h>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Image.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "support/LogRecorder.h"
#include "support/TempDir.h"

namespace kw {

class Camera;

// The base of all fixtures: a headless engine with an empty scene, on a temporary data root.
//
// Many fixtures run in one process, one after another, so a test leaves nothing behind that the next could meet:
// - A handler given to a process-wide event (`BrulUI2DParent::EventRaised()`, `AudioSourceMgr::SoundAccepted()`,
//   `Engine::FrameEnded()`) is subscribed with `Owner()`. It ends with the test, before the engine, so it may capture
//   the fixture or the test's locals.
// - What a test changes of the game's static state is put back after it: support/FreshStatics.h.
class EngineTest : public testing::Test {
protected:
    EngineTest();

    void SetUp() override;
    void TearDown() override;

    // Where the build put the executables and base.apk.
    static std::filesystem::path BuildDir();

    void Step(int frames = 1);
    void StepSeconds(double seconds);

    // One frame of the given length.
    void StepLongFrame(double seconds);

    // Steps until the condition holds, at most for that much game time, and says whether it did.
    [[nodiscard]] bool StepUntil(const std::function<bool()>& condition, double seconds = 10);

    // The player. Points are window pixels from the top left, as in a screenshot; each call steps the frames it takes.
    void Press(Vec2 point, int finger = 0);
    void MoveTo(Vec2 point, int finger = 0);
    void Release(Vec2 point, int finger = 0);
    void Tap(Vec2 point);
    void Drag(Vec2 from, Vec2 to, int frames = 10);
    void Hover(Vec2 point);
    void Click(Vec2 point, int button = 0);
    void PressKey(Key key);
    void TypeText(std::string text);

    // Where the first camera that sees the object shows it.
    static Vec2 WindowPointOf(const SceneObject& object);

    // The usual camera, on a root of its own: orthographic, half-height 1, on black.
    static Camera& AddCamera();

    // The scene as it stands; support/Pixels.h has matchers. With a name, and KITEWAVE_TEST_SHOTS set to a directory in
    // the environment, it is also saved there as NAME.png.
    static Image Screenshot(std::string_view name = {});

    static std::shared_ptr<Template> MakeTemplate(std::string_view json, const AssetResolver& findAsset = nullptr);

    // The owner of the test's subscriptions to process-wide events.
    OwnerRef Owner() const { return &mLifetime; }

    LogRecorder mLog;
    TempDir mDataDir;
    EngineOptions mOptions;  // a fixture's constructor may change these
    std::optional<Engine> mEngine;

private:
    class Lifetime : public Tracked {
    public:
        void End() { Expire(); }
    };

    Lifetime mLifetime;
};

}  // namespace kw

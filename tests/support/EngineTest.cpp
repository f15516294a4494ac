/*
 * Runs the engine frame by frame for a test and feeds it input as a player would. The constructor
 * fills the options and SetUp() builds the engine from them, so a derived constructor can still
 * change them in between. Input calls post an event, with window points turned into screen points,
 * and step a frame so that the engine meets it before the next one is posted. TearDown() ends the
 * test's subscriptions before it destroys the engine.
 */
#include "support/EngineTest.h"

#include <cstdlib>

#include "engine/core/Files.h"
#include "engine/core/Time.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"

namespace kw {
namespace {

constexpr int kFrameRate = 60;

}  // namespace

EngineTest::EngineTest() {
    mOptions.dataDir = mDataDir.Path();
    mOptions.archive = BuildDir() / "base.apk";
    mOptions.width = 540;
    mOptions.height = 960;
    mOptions.seed = 1;
    mOptions.headless = true;
}

void EngineTest::SetUp() {
    mEngine.emplace(mOptions);
}

// The scene ends here, while what a derived fixture lent to its callbacks still exists. The test's own handlers end
// first: the test body's locals are gone already.
void EngineTest::TearDown() {
    mLifetime.End();
    mEngine.reset();
}

std::filesystem::path EngineTest::BuildDir() {
    // Taken from the running executable, so the working folder does not matter.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

void EngineTest::Step(int frames) {
    while (frames-- > 0) mEngine->RunFrame();
}

void EngineTest::StepSeconds(double seconds) {
    // Counts frames at 60 a second: 0.5 gives 30 frames.
    Step(RoundToInt(seconds * kFrameRate));
}

void EngineTest::StepLongFrame(double seconds) {
    Time::SetStep(seconds);
    Step();
    // Goes back to the usual step, not to the one that was set before the call.
    Time::SetStep(1.0 / kFrameRate);
}

bool EngineTest::StepUntil(const std::function<bool()>& condition, double seconds) {
    // In a window, frames may be shorter than they are meant to be.
    const double realEnd = mOptions.headless ? 0 : Time::RealNow() + seconds;
    // The condition is asked before the first frame and once more after the last. The limit is a
    // number of frames whatever the step: 10 seconds allow 600 frames, which at 144 frames a
    // second are about 4.2 seconds of game.
    for (int left = RoundToInt(seconds * kFrameRate); !condition(); --left) {
        if (left <= 0 && Time::RealNow() >= realEnd) return false;
        Step();
    }
    return true;
}

void EngineTest::Press(Vec2 point, int finger) {
    Input::Post(Touch{finger, TouchPhase::Began, Screen::WindowToScreenPoint(point)});
    Step();
}

void EngineTest::MoveTo(Vec2 point, int finger) {
    Input::Post(Touch{finger, TouchPhase::Moved, Screen::WindowToScreenPoint(point)});
    Step();
}

void EngineTest::Release(Vec2 point, int finger) {
    Input::Post(Touch{finger, TouchPhase::Ended, Screen::WindowToScreenPoint(point)});
    Step();
}

void EngineTest::Tap(Vec2 point) {
    Press(point);
    Release(point);
}

void EngineTest::Drag(Vec2 from, Vec2 to, int frames) {
    Press(from);
    // The fractions run from 1/10 to 10/10 for ten frames, so the finger is already at the end
    // when it lifts. With the press and the release that makes 12 frames.
    for (int frame = 1; frame <= frames; ++frame) MoveTo(Lerp(from, to, static_cast<float>(frame) / frames));
    Release(to);
}

void EngineTest::Hover(Vec2 point) {
    Input::Post(MouseMove{Screen::WindowToScreenPoint(point)});
    Step();
}

void EngineTest::Click(Vec2 point, int button) {
    // Down and up fall in separate frames.
    for (const bool down : {true, false}) {
        Input::Post(MouseButton{button, down, Screen::WindowToScreenPoint(point)});
        Step();
    }
}

void EngineTest::PressKey(Key key) {
    Input::Post(KeyStroke{key});
    Step();
}

void EngineTest::TypeText(std::string text) {
    Input::Post(TypedText{std::move(text)});
    Step();
}

Vec2 EngineTest::WindowPointOf(const SceneObject& object) {
    const Ref<Camera> camera = Camera::ForLayer(object.Layer());
    const Vec2 point =
        Screen::Viewport().min + Vec2(camera->WorldToScreenPoint(object.Position())) * Screen::PixelScale();
    // The camera counts y from the bottom, the window from the top: in a window 960 high, 900
    // becomes 60.
    return {point.x, Screen::WindowSize().y - point.y};
}

Camera& EngineTest::AddCamera() {
    return SceneObject::Create("Camera").AddComponent<Camera>();
}

Image EngineTest::Screenshot(std::string_view name) {
    Image image = Graphics::CaptureWindow();
    if (const char* directory = std::getenv("KITEWAVE_TEST_SHOTS"); directory && !name.empty()) {
        std::filesystem::create_directories(directory);
        // Folders are made first; the image is returned whether or not it was saved.
        Files::Replace(std::filesystem::path(directory) / (std::string(name) + ".png"), image.EncodePng(false));
    }
    return image;
}

std::shared_ptr<Template> EngineTest::MakeTemplate(std::string_view json, const AssetResolver& findAsset) {
    // The cast is unchecked and relies on the type name passed here.
    return std::static_pointer_cast<Template>(Asset::Make("Template", "Test", json, {}, findAsset));
}

}  // namespace kw

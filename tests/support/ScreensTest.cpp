/*
 * Moves a test through the app's screens by widget path and frame name. Launch loads the first
 * scene and waits for the title, and OpenMap and OpenStartDialog continue from there through
 * ClickTo, which joins a click with the wait for the frame it opens. A missing frame or widget
 * throws, which ends the test at the step that failed.
 */
#include "support/ScreensTest.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "app/GameApp.h"
#include "board/BlockGameSave.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/ui/text/Label.h"
#include "foundation/BrulUI2DParent.h"
#include "resources/tables/MBRows.h"

namespace kw {

ScreensTest::ScreensTest() {
    if (const char* size = std::getenv("KITEWAVE_TEST_SIZE")) {
        // A field that does not match keeps its default: "800x600" sets both, "800" only the
        // width.
        std::sscanf(size, "%dx%d", &mOptions.width, &mOptions.height);
    }
}

void ScreensTest::Launch() {
    GameApp::LoadFirstScene(mUpdatesFirst ? GameApp::GameChoose::Updater : GameApp::GameChoose::Develop);
    AwaitFrame("TitleScreen");
    if (mSkipsTutorials) MBDataDialogList::view = {};
}

void ScreensTest::OpenMap() {
    ClickTo("TitleScreen/Pulse/Play", "MapScreen");
}

void ScreensTest::OpenStartDialog() {
    OpenMap();
    ClickTo("MapScreen/Bottom/Play", "StartPopup");
}

void ScreensTest::WriteProfile(std::string_view json) const {
    BlockGameSave save;
    save.mBlockGameSave = json;
    save.Flush();
}

void ScreensTest::PlayTutorial() {
    constexpr int kMostClicks = 300;
    for (int clicks = 0; IsOpen("TutorialOverlay"); ++clicks) {
        // The limit turns a tutorial that never closes into a failure instead of an endless loop.
        if (clicks == kMostClicks) throw std::runtime_error("the tutorial does not end");
        ClickOn("TutorialOverlay/BlackFill");
    }
}

std::string ScreensTest::SavedProfile() {
    // Writes still under way have to land first, or the new object below could read an older save.
    BlockGameSave::GetInstance().AwaitWrites();
    BlockGameSave save;
    save.Read();
    return save.mBlockGameSave;
}

void ScreensTest::AwaitFrame(std::string_view name, double seconds) {
    constexpr double kOpeningSeconds = 0.6;
    if (!StepUntil([&] { return IsOpen(name); }, seconds)) throw std::runtime_error(fmt::format("no {} opened", name));
    // The frame can be found before it has finished opening, so this gives it time, and the wait
    // below then lets the fade clear.
    StepSeconds(kOpeningSeconds);
    ASSERT_TRUE(StepUntil([] { return FadeAlpha() == 0; })) << "the screen stays dark";
}

bool ScreensTest::IsOpen(std::string_view frame) {
    return BrulUI2DParent::FindFrame(frame) != nullptr;
}

void ScreensTest::ClickOn(std::string_view path, Vec2 offset) {
    // A temporary child turns the offset, given in the widget's own space, into a window point. It
    // is destroyed before the click, so that it is not there when the click lands.
    SceneObject& spot = SceneObject::Create("Spot", &WidgetAt(path));
    spot.SetLayer(spot.Parent()->Layer());
    spot.SetLocalPosition({offset, 0});
    const Vec2 point = WindowPointOf(spot);
    spot.DestroyNow();
    Click(point);
}

void ScreensTest::ClickTo(std::string_view path, std::string_view frame) {
    ClickOn(path);
    AwaitFrame(frame);
}

SceneObject& ScreensTest::WidgetAt(std::string_view path) {
    SceneObject* widget = BrulUI2DParent::ParentCanvas->Find(path);
    // A hidden widget is treated like a missing one, since a player could not click it.
    if (!widget || !widget->IsActive()) throw std::runtime_error(fmt::format("{} is not on the screen", path));
    return *widget;
}

std::string ScreensTest::TextOf(std::string_view path) {
    return Ref(WidgetAt(path).GetComponentInChildren<Label>())->Text();
}

float ScreensTest::FadeAlpha() {
    const auto* overlay = GameApp::mInstance->Owner().GetComponentInChildren<ScreenOverlay>();
    // No overlay counts as fully clear, so AwaitFrame does not wait for one to appear.
    return overlay ? overlay->color.a : 0;
}

}  // namespace kw

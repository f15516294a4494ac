/*
 * Builds a headless scene of pictures, some with a hit box and a text, and lets it run until
 * nothing in it should change any more. The timed frames must then allocate nothing, and the last
 * of them must come to exactly one draw call.
 */
#include <filesystem>

#include <benchmark/benchmark.h>

#include "Allocations.h"
#include "engine/Engine.h"
#include "engine/core/Files.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/TextureWidget.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/events/UiCamera.h"
#include "engine/ui/text/Label.h"

namespace kw {
namespace {

// About what a board frame and the bars around it come to.
constexpr int kPictures = 400;
// Indices 0, 10, 20 and so on up to 390 get a hit box and a label, which makes 40 of the 400
// pictures.
constexpr int kPicturesPerButton = 10;

// Past the moment at which the resting mouse shows its tooltip.
constexpr int kWarmUpFrames = 90;

void SettledWidgets(benchmark::State& state) {
    Engine engine({.dataDir = std::filesystem::temp_directory_path(), .headless = true});
    SceneObject& root = SceneObject::Create("Root");
    root.AddComponent<UiRoot>();
    root.AddComponent<Camera>();
    root.AddComponent<UiCamera>();

    // The font is read from an absolute path, so the machine that runs the benchmark needs this
    // file.
    const std::string file = Files::ReadText("/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf");
    const auto font = std::static_pointer_cast<Typeface>(Asset::Make("Font", "Font", "{}", AsBytes(file), nullptr));
    for (int i = 0; i < kPictures; ++i) {
        SceneObject& object = SceneObject::Create("Picture", &root);
        auto& picture = object.AddComponent<TextureWidget>();
        // The pictures share one texture, which the check for a single draw call at the end relies
        // on.
        picture.SetTexture(Texture::White());
        picture.SetSize(64, 64);
        if (i % kPicturesPerButton != 0) continue;
        picture.SetHitBox(true);
        auto& label = SceneObject::Create("Text", &object).AddComponent<Label>();
        label.SetFont(font);
        label.SetText("Level 123");
    }
    // The mouse is put where the camera sees the world's origin and is not moved again, so the
    // warm-up can outlast whatever its arrival sets off.
    Input::Post(MouseMove{root.GetComponent<Camera>()->WorldToScreenPoint({})});

    for (int frame = 0; frame < kWarmUpFrames; ++frame) engine.RunFrame();
    // Taken after the warm-up, so that allocations for setup and first use do not count.
    const std::int64_t before = AllocationCount();
    for (auto _ : state) engine.RunFrame();
    if (AllocationCount() != before) state.SkipWithError("a settled frame allocated");
    if (Graphics::LastFrame().drawCalls != 1) state.SkipWithError("more than one draw call");
}
BENCHMARK(SettledWidgets)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kw

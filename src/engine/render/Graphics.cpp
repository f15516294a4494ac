/*
 * Builds one draw list for each camera and a last one for the overlays, then draws every list or,
 * without a window, only counts what it holds. Both ways run through ForEachList, so the
 * statistics mean the same with and without a window. The captures create a RenderTarget before
 * they draw and read it back while it lives. CaptureWindow takes the path of a frame and so renews
 * the statistics too, while CaptureCamera builds its single list directly and leaves them alone.
 */
#include "engine/render/Graphics.h"

#include "engine/Engine.h"
#include "engine/device/Device.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawSource.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/render/gl/Driver.h"
#include "engine/render/gl/RenderTarget.h"

namespace kw {
namespace {

// One list serves all cameras, so the reference that Build returns shows these contents only until
// the next Build.
DrawList gList;
FrameStats gLastFrame;
[[maybe_unused]] const bool kStartsAgain = StartsAgainEachRun(gLastFrame);

// Without a camera the list holds the overlays.
const DrawList& Build(const Camera* camera) {
    gList.Begin(camera);
    if (camera) {
        DrawSource::SubmitAll(*camera, gList);
    } else {
        ScreenOverlay::SubmitAll(gList);
    }
    gList.Finish();
    return gList;
}

// Builds the frame's lists one after the other and hands each to `use`.
template <class Use>
FrameStats ForEachList(Use use) {
    FrameStats stats;
    const auto pass = [&](const Camera* camera) {
        const DrawList& list = Build(camera);
        stats.drawCalls += static_cast<int>(list.Calls().size());
        stats.quads += static_cast<int>(list.Vertices().size() / 4);
        use(list);
    };
    // By index: a source's render callback may switch a camera on or off.
    for (std::size_t i = 0; i < Camera::All().size(); ++i) pass(Camera::All()[i]);
    // Comes last so that the overlays land on top of what the cameras drew.
    pass(nullptr);
    return stats;
}

}  // namespace

void Graphics::DrawFrame() {
    if (Device::HasWindow()) {
        DrawScene();
        Device::Present();
    } else {
        gLastFrame = ForEachList([](const DrawList&) {});
    }
}

FrameStats Graphics::LastFrame() {
    return gLastFrame;
}

void Graphics::DrawScene() {
    Driver::Begin(kBlack, Screen::Viewport());
    gLastFrame = ForEachList([](const DrawList& list) {
        const Camera* camera = list.GetCamera();
        if (camera && camera->background) Driver::FillViewport(camera->background->WithAlpha(1));
        // Overlay quads are in clip coordinates already, hence the identity matrix.
        Driver::Draw(list, camera ? camera->WorldToClip() : glm::mat4(1));
    });
}

Image Graphics::CaptureWindow() {
    const RenderTarget target(Screen::WindowSize());
    DrawScene();
    return target.Read({0, 0}, Screen::WindowSize());
}

Image Graphics::CaptureCamera(const Camera& camera, glm::ivec2 corner, glm::ivec2 size, bool withAlpha) {
    const glm::ivec2 whole(camera.PixelWidth(), camera.PixelHeight());
    const RenderTarget target(whole);
    // Without alpha, a camera that has no background starts from opaque black.
    Driver::Begin(withAlpha ? kBlack.WithAlpha(0) : camera.background.value_or(kBlack).WithAlpha(1), {{}, whole});
    Driver::Draw(Build(&camera), camera.WorldToClip());
    return target.Read(corner, size);
}

}  // namespace kw

/*
 * Passes random ranges on to the engine's generator and fits a wanted width to the screen. The
 * native size is captured before the first change, since later reads of the screen would give the
 * size that was set.
 */
#include "app/GameAppLogic.h"

#include <optional>
#include <utility>

#include "engine/Engine.h"
#include "engine/core/Random.h"
#include "engine/device/Screen.h"
#include "foundation/FWDebugUtil.h"

namespace kw::GameAppLogic {
namespace {

int gBeforeWidth = 0;
std::optional<glm::ivec2> gNativeSize;
[[maybe_unused]] const bool kStartsAgain = StartsAgainEachRun(gBeforeWidth, gNativeSize);

// The screen as it was before any resolution was set.
glm::ivec2 NativeSize() {
    if (!gNativeSize) gNativeSize = Screen::Size();
    return *gNativeSize;
}

}  // namespace

int Random(int min, int max) {
    // The qualifier is needed because plain Random names these functions here.
    return kw::Random::Global().Range(min, max);
}

float Random(float min, float max) {
    return kw::Random::Global().Range(min, max);
}

void ResetResolution() {
    constexpr int kDesignWidth = 1080;
    SetResolution(kDesignWidth);
}

bool SetResolution(int width) {
    // On a 1440 by 2960 screen, width 1080 gives height 2220 and fits. On 720 by 1280 it would
    // need 1920, so the native size is set and the result is false.
    const glm::ivec2 native = NativeSize();
    const int height =
        CeilToInt(static_cast<float>(width) * static_cast<float>(native.y) / static_cast<float>(native.x));
    const bool fits = width <= native.x && height <= native.y;
    SetResolution(fits ? width : native.x, fits ? height : native.y);
    return fits;
}

void SetResolution(int width, int height) {
    NativeSize();  // while the screen still has it
    if (std::exchange(gBeforeWidth, width) == width) return;
    FWDebugUtil::Log("SetResolution w {0} h {1}", width, height);
    Screen::SetResolution(width, height);
}

}  // namespace kw::GameAppLogic

/*
 * Remembers the depth and alpha of each panel under a frame, and works out later depths and alphas
 * from those saved values. Changes of stratum or level therefore never pile up, and hiding loses
 * nothing.
 */
#include "scriptui/frames/FrameStrata.h"

#include <utility>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Panel.h"

namespace kw {
namespace {

constexpr float kOpaque = 255;

}  // namespace

FrameStrataInt::FrameStrataInt(const SceneObject& frame) {
    for (Panel* panel : frame.GetComponentsInChildren<Panel>(Search::IncludeInactive)) {
        // Rounded up to a whole step of 255: an alpha of 0.5 is kept as 128.
        mPanels.push_back({panel, panel->Depth(), CeilToInt(panel->Alpha() * kOpaque)});
    }
}

void FrameStrataInt::SetStrata(FrameStrata strata) {
    // The exchange hands back the old stratum, so giving the same one again touches no panel.
    if (std::exchange(mFrameStrata, strata) != strata) Transition();
}

void FrameStrataInt::SetLevel(int level) {
    if (std::exchange(mFrameLevel, level) != level) Transition();
}

void FrameStrataInt::Transparency(bool visible) const {
    for (const SavedPanel& saved : mPanels) {
        if (saved.panel) saved.panel->SetAlpha(visible ? static_cast<float>(saved.alpha) / kOpaque : 0);
    }
}

int FrameStrataInt::GetWidgetsCount() const {
    int count = 0;
    for (const SavedPanel& saved : mPanels) {
        if (saved.panel) count += saved.panel->WidgetCount();
    }
    return count;
}

void FrameStrataInt::Transition() const {
    // The level is whatever a script gave, so the sum may not fit.
    const double base = static_cast<double>(mFrameStrata) + mFrameLevel;
    for (const SavedPanel& saved : mPanels) {
        // HIGH with level 5 puts a panel of authored depth 3 at 400 + 5 + 3 = 408.
        if (saved.panel) saved.panel->SetDepth(Saturate<int>(base + saved.depth));
    }
}

}  // namespace kw

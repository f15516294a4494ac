/*
 * Answers questions about the draw calls of all panels by walking the panels anew each time, and
 * advances the counter that tells that some panel has refilled its own.
 */
#include "engine/ui/DrawCall.h"

#include <algorithm>
#include <limits>

#include "engine/Engine.h"
#include "engine/ui/Panel.h"

namespace kw {
namespace {

[[maybe_unused]] const bool kStartsAgain = StartsAgainEachRun(DrawCall::drawIndex);

}  // namespace

std::vector<const DrawCall*> DrawCall::Active() {
    std::vector<const DrawCall*> calls;
    for (const Panel* panel : Panel::All()) {
        for (const DrawCall& call : panel->DrawCalls()) calls.push_back(&call);
    }
    return calls;
}

bool DrawCall::CheckActiveTexture(const Texture* texture) {
    const auto draws = [texture](const DrawCall& call) { return call.texture.get() == texture; };
    return std::ranges::any_of(Panel::All(),
                               [&](const Panel* panel) { return std::ranges::any_of(panel->DrawCalls(), draws); });
}

void DrawCall::UpdateIndex() {
    // The sum is at most the largest int, where it wraps to 0, so the counter never overflows.
    drawIndex = (drawIndex + 1) % std::numeric_limits<int>::max();
}

}  // namespace kw

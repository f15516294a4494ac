/*
 * Keeps the sources that are drawing in one list and has those that a camera sees add their quads.
 * Each source remembers its slot, so stopping needs no search. The gaps are closed by a later
 * start, but not during a submission, when the walk relies on the slots staying put.
 */
#include "engine/render/DrawSource.h"

#include <utility>
#include <vector>

#include "engine/core/Error.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

namespace kw {
namespace {

// A source that stops leaves a null, so that the order holds and a walk by index is safe.
std::vector<DrawSource*> gSources;
std::size_t gGaps = 0;
bool gSubmitting = false;

}  // namespace

void DrawSource::StartDrawing(const SceneObject& object) {
    // Starting again only swaps the object; the source keeps its place.
    if (std::exchange(mDrawnObject, &object)) return;
    if (!gSubmitting && gGaps > gSources.size() / 2) CloseGaps();
    mSlot = gSources.size();
    gSources.push_back(this);
}

void DrawSource::StopDrawing() {
    if (!std::exchange(mDrawnObject, nullptr)) return;
    gSources[mSlot] = nullptr;
    ++gGaps;
}

void DrawSource::CloseGaps() {
    std::erase(gSources, nullptr);
    for (std::size_t slot = 0; slot < gSources.size(); ++slot) gSources[slot]->mSlot = slot;
    gGaps = 0;
}

void DrawSource::SubmitAll(const Camera& camera, DrawList& list) {
    gSubmitting = true;
    // The size is read anew each time, so a source started by another's `Submit` is still asked in
    // this walk.
    for (std::size_t slot = 0; slot < gSources.size(); ++slot) {
        DrawSource* source = gSources[slot];
        if (source && camera.Sees(source->mDrawnObject->Layer())) Guarded("drawing", [&] { source->Submit(list); });
    }
    gSubmitting = false;
}

}  // namespace kw

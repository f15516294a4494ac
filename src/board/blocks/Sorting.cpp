/*
 * Copies a layer and an order from one renderer and applies them to others.
 */
#include "board/blocks/Sorting.h"

#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"

namespace kw {

Sorting Sorting::Of(const Renderer& renderer) {
    return {renderer.GetSortingLayer(), renderer.SortingOrder()};
}

void Sorting::ApplyTo(Renderer& renderer) const {
    renderer.SetSortingLayer(LayerId);
    renderer.SetSortingOrder(Order);
}

void Sorting::ApplyTo(const SceneObject& parent, std::string_view path) const {
    const SceneObject* part = parent.Find(path);
    // A path that finds no object, or an object without a renderer, is skipped silently.
    if (Renderer* renderer = part ? part->GetComponent<Renderer>() : nullptr) ApplyTo(*renderer);
}

}  // namespace kw

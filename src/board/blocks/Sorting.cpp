#include "board/blocks/Sorting.h"

#include "engine/render/Renderer.h"

namespace kw {

Sorting Sorting::Of(const Renderer& renderer) {
    return {renderer.GetSortingLayer(), renderer.SortingOrder()};
}

void Sorting::ApplyTo(Renderer& renderer) const {
    renderer.SetSortingLayer(LayerId);
    renderer.SetSortingOrder(Order);
}

}  // namespace kw

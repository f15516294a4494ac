#pragma once

#include <span>
#include <string_view>

#include "board/blocks/Sorting.h"
#include "engine/core/Math.h"

// The renderers below an object that make up an item's picture. Those that the template lacks are skipped.
namespace kw {

struct PartOrder {
    std::string_view path;
    // How far it is drawn in front of its item.
    int lift;
};

void SortParts(const SceneObject& root, std::span<const PartOrder> parts, Sorting sorting);
void TintPart(const SceneObject* root, std::string_view path, Color color);

}  // namespace kw

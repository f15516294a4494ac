/*
 * Finds a layer's number by its exact, case-sensitive name; an unlisted name gives kUnknown, whose
 * mask is empty.
 */
#include "engine/scene/Layers.h"

#include <utility>

namespace kw {

int Layers::FromName(std::string_view name) {
    static constexpr std::pair<std::string_view, int> kNamed[] = {
        {"Default", kDefault}, {"UI", kUi}, {"Player", 8}, {"Blocks", 9}};
    for (const auto& [candidate, layer] : kNamed) {
        if (candidate == name) return layer;
    }
    return kUnknown;
}

}  // namespace kw

#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/render/Material.h"

namespace kw {

// A run of a panel's visible widgets that share a material and a texture. A panel that is clear has none.
struct DrawCall {
    // Those of all panels. The pointers are good until the panels are next refreshed.
    static std::vector<const DrawCall*> Active();
    static bool CheckActiveTexture(const Texture* texture);

    // Changes whenever a panel refills its draw calls.
    static inline int drawIndex = 0;
    static void UpdateIndex();

    std::shared_ptr<Material> material;  // null: the plain one
    std::shared_ptr<Texture> texture;

    // Neighbours are two apart, so that something else can be sorted just behind or in front of one.
    int renderQueue = Material::kDefaultRenderQueue;

    // Among the panel's visible widgets.
    std::size_t firstWidget = 0;
    std::size_t widgetCount = 0;
};

}  // namespace kw

/*
 * Sorts and tints an item's renderers by their paths; a part with lift 8 is ordered 8 above the
 * sorting passed in for the item.
 */
#include "items/ItemParts.h"

#include "engine/render/SpriteRenderer.h"
#include "foundation/BrulUITools.h"

namespace kw {

void SortParts(const SceneObject& root, std::span<const PartOrder> parts, Sorting sorting) {
    for (const auto& [path, lift] : parts) (sorting + lift).ApplyTo(root, path);
}

void TintPart(const SceneObject* root, std::string_view path, Color color) {
    if (auto* renderer = BrulUIPrefs::FindCall<SpriteRenderer>(root, path)) renderer->SetColor(color);
}

}  // namespace kw

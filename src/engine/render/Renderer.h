#pragma once

#include <memory>
#include <optional>
#include <span>

#include "engine/render/DrawList.h"
#include "engine/render/DrawSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace kw {

class Material;

// Base of the components that draw their object with a material, while they are enabled. A subclass overrides `Submit`;
// if it overrides `OnEnable` or `OnDisable` too, it calls these. Fields: sortingLayer, sortingOrder, material.
class Renderer : public Component, protected DrawSource {
    KW_TYPE(Renderer, Component);

public:
    SortingLayer GetSortingLayer() const { return mSortingLayer; }
    void SetSortingLayer(SortingLayer layer) { mSortingLayer = layer; }
    int SortingOrder() const { return mSortingOrder; }
    void SetSortingOrder(int order) { mSortingOrder = order; }

    // Changing it shows on all who share it. Null draws with the plain shader.
    const std::shared_ptr<Material>& SharedMaterial() const { return mMaterial; }
    void SetSharedMaterial(std::shared_ptr<Material> material) { mMaterial = std::move(material); }

    // Replaces the shared material, the first time, by a copy for this renderer alone. Never null.
    const std::shared_ptr<Material>& OwnMaterial();

    // Nothing of what it draws shows outside `area`, a rectangle in the xy plane of `space`, which it follows as that
    // object moves. The clip lasts until `Unclip`, or until that object is gone.
    void ClipTo(SceneObject& space, const Rect& area);
    void Unclip();
    // As `space` stands now; none while unclipped.
    std::optional<ClipRegion> CurrentClip() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

    // This renderer's place in the drawing order, at its object's position.
    SortKey GetSortKey() const;
    // For a `DrawState`; good until the next call.
    std::span<const ClipRegion> Clips() const;

private:
    SortingLayer mSortingLayer = SortingLayer::Default;
    int mSortingOrder = 0;
    std::shared_ptr<Material> mMaterial;
    Ref<Material> mOwnCopy;
    Ref<SceneObject> mClipSpace;
    Rect mClipArea;
    mutable std::optional<ClipRegion> mClip;
};

}  // namespace kw

/*
 * Ties drawing to the component's enabled state and gives subclasses the sort key and clip region
 * they submit with.
 */
#include "engine/render/Renderer.h"

#include "engine/render/DrawList.h"
#include "engine/scene/SceneObject.h"

namespace kw {

KW_DEFINE_TYPE(Renderer) {
    type.Field("sortingLayer", &Renderer::mSortingLayer);
    type.Field("sortingOrder", &Renderer::mSortingOrder);
    type.Field("material", &Renderer::mMaterial);
}

const std::shared_ptr<Material>& Renderer::OwnMaterial() {
    // The two differ when no copy was made yet or when SetSharedMaterial has since put in another
    // material; either way the next call clones what is there now.
    if (!mMaterial || mOwnCopy != mMaterial.get()) {
        mMaterial = (mMaterial ? mMaterial : Material::Plain())->Clone();
        mOwnCopy = mMaterial.get();
    }
    return mMaterial;
}

void Renderer::OnEnable() {
    StartDrawing(Owner());
}

void Renderer::OnDisable() {
    StopDrawing();
}

SortKey Renderer::GetSortKey() const {
    const int queue = mMaterial ? mMaterial->RenderQueue() : Material::kDefaultRenderQueue;
    return {mSortingLayer, mSortingOrder, queue, Owner().Position()};
}

void Renderer::ClipTo(SceneObject& space, const Rect& area) {
    mClipSpace = space;
    mClipArea = area;
}

void Renderer::Unclip() {
    mClipSpace = {};
}

std::optional<ClipRegion> Renderer::CurrentClip() const {
    if (!mClipSpace) return std::nullopt;
    return ClipRegion(mClipSpace->LocalToWorld(), mClipArea);
}

std::span<const ClipRegion> Renderer::Clips() const {
    // Computed afresh so that it follows the moving object, and kept in a member because the
    // returned span points at it.
    mClip = CurrentClip();
    return mClip ? std::span(&*mClip, 1) : std::span<const ClipRegion>{};
}

}  // namespace kw

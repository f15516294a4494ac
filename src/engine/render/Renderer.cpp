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

}  // namespace kw

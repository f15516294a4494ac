/*
 * Moves a set of materials to a render queue that is either fixed or derived from a widget's draw
 * call. Start finds the widget, if none was set, and gathers the materials; after that
 * AdjustRenderQueue runs once a frame, from Update or LateUpdate as the flag says, and touches the
 * materials only when the queue has changed.
 */
#include "scriptui/widgets/SortedBehavior.h"

#include <utility>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/DrawCall.h"
#include "engine/ui/SpriteWidget.h"
#include "scriptui/widgets/LazyTexture.h"

namespace kw {
namespace {

// Walks depth first and takes only renderers on objects without children. The includeInactive
// setting plays no part here.
void CollectLeaves(const SceneObject& object, std::vector<Renderer*>& renderers) {
    auto* renderer = object.GetComponent<Renderer>();
    if (renderer && object.ChildCount() == 0) renderers.push_back(renderer);
    for (const SceneObject* child : object.Children()) CollectLeaves(*child, renderers);
}

// A sprite on any ancestor comes before a plain texture, and that before a lazy one.
Widget* NearestWidget(const SceneObject& start) {
    // The whole chain of parents is searched for one kind before the next is tried. Types must
    // match exactly: a LazyTexture is also a TextureWidget and would otherwise be taken in the
    // second pass.
    for (const Type* kind : {&SpriteWidget::StaticType(), &TextureWidget::StaticType(), &LazyTexture::StaticType()}) {
        for (const SceneObject* object = &start; object; object = object->Parent()) {
            Component* widget = object->GetComponent(*kind);
            if (widget && &widget->GetType() == kind) return static_cast<Widget*>(widget);
        }
    }
    return nullptr;
}

}  // namespace

KW_DEFINE_TYPE(SortedBehavior) {
    type.Field("widgetInFrontOrder", &SortedBehavior::mWidget);
    type.Field("adjust", &SortedBehavior::mAdjust);
    type.Field("adjustWhenLateUpdate", &SortedBehavior::mAdjustWhenLateUpdate);
    type.Field("fixedRQ", &SortedBehavior::mFixedQueue);
    type.Field("particleLayer", &SortedBehavior::mParticleLayer);
    type.Field("includedChildren", &SortedBehavior::mIncludedChildren);
    type.Field("includeInactive", &SortedBehavior::mIncludeInactive);
}

void SortedBehavior::Start() {
    if (!mWidget) mWidget = NearestWidget(Owner());

    // The object's own renderer changes the material that it shares; those below get copies.
    const auto* own = Owner().GetComponent<Renderer>();
    if (own && own->SharedMaterial()) mMaterials.push_back(own->SharedMaterial());
    if (!mIncludedChildren) return;
    for (Renderer* renderer : ChildRenderers()) mMaterials.push_back(renderer->OwnMaterial());
}

void SortedBehavior::Update() {
    if (!mAdjustWhenLateUpdate) AdjustRenderQueue();
}

void SortedBehavior::LateUpdate() {
    if (mAdjustWhenLateUpdate) AdjustRenderQueue();
}

std::vector<Renderer*> SortedBehavior::ChildRenderers() const {
    const Search search = mIncludeInactive ? Search::IncludeInactive : Search::ActiveOnly;
    if (mParticleLayer == kWholeTree) return Owner().GetComponentsInChildren<Renderer>(search);
    if (mParticleLayer == kFirstChild && Owner().ChildCount() > 0) {
        return Owner().Child(0).GetComponentsInChildren<Renderer>(search);
    }
    std::vector<Renderer*> leaves;
    if (mParticleLayer == kLeaves) CollectLeaves(Owner(), leaves);
    return leaves;
}

void SortedBehavior::AdjustRenderQueue() {
    int queue = mFixedQueue;
    if (queue == 0) {
        const DrawCall* drawCall = mWidget ? mWidget->GetDrawCall() : nullptr;
        // Without a draw call there is no queue to follow; the materials stay as they are and the
        // next frame tries again.
        if (!drawCall) return;
        // With a draw call in queue 3000, the default adjustment of -1 gives 2999, behind the
        // widget, and 1 gives 3001, in front of it.
        queue = drawCall->renderQueue + mAdjust;
    }
    // Stores the new queue and compares the old one in a single step, so an unchanged queue costs
    // no writes to the materials.
    if (std::exchange(mAppliedQueue, queue) == queue) return;
    for (const auto& material : mMaterials) material->SetRenderQueue(queue);
}

}  // namespace kw

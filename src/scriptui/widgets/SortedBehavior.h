#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"

namespace kw {

class Material;
class Renderer;
class Widget;

// Keeps the materials of an effect in the render queue next to a widget, so that the effect is drawn just behind or in
// front of it. The renderers are those that are there when it starts.
class SortedBehavior : public Component {
    KW_TYPE(SortedBehavior, Component);

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    // The values of `particleLayer`; any other collects nothing.
    static constexpr int kLeaves = -1;
    static constexpr int kWholeTree = 1;
    static constexpr int kFirstChild = 2;

    std::vector<Renderer*> ChildRenderers() const;
    void AdjustRenderQueue();

    Ref<Widget> mWidget;
    int mAdjust = -1;
    bool mAdjustWhenLateUpdate = false;
    int mFixedQueue = 0;  // 0 follows the widget
    int mParticleLayer = kWholeTree;
    bool mIncludedChildren = false;
    bool mIncludeInactive = true;

    int mAppliedQueue = -1;
    std::vector<std::shared_ptr<Material>> mMaterials;
};

}  // namespace kw

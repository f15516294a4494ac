/*
 * Finds the frontmost box collider that a camera shows under a screen point. Colliders on layers
 * that the camera sees are tested with a ray; RankAt then drops those that are too clear or hidden
 * by their panel and ranks the others. Between equal ranks, the object later in the scene wins.
 */
#include "engine/ui/events/HitTest.h"

#include <algorithm>
#include <limits>

#include "engine/render/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Widget.h"

namespace kw {
namespace {

// The greater is in front.
struct Rank {
    SortingLayer layer = SortingLayer::Default;
    int order = 0;
    // The lowest value, so that within a layer and order a collider outside any panel lies behind
    // those in panels.
    int panelDepth = std::numeric_limits<int>::min();
    // Keeps the widgets of two panels of equal depth from mixing.
    int panelObjectId = 0;
    int depth = 0;
    float nearness = 0;

    // Compares the members as declared, so their order is the rule: within a layer and order,
    // panel depth 2 beats 1 whatever the widgets' depths.
    auto operator<=>(const Rank&) const = default;
};

Widget* LiveWidget(const SceneObject& object) {
    Widget* widget = object.GetComponent<Widget>();
    return widget && widget->IsActiveAndEnabled() ? widget : nullptr;
}

// Stands in for the depth of a collider without a live widget: over widgets at 3 and 5 it ranks at
// 3, behind the one at 5.
std::optional<int> HindmostDepth(const SceneObject& object) {
    const Widget* widget = LiveWidget(object);
    std::optional<int> depth = widget ? std::optional(widget->Depth()) : std::nullopt;
    for (const SceneObject* child : object.Children()) {
        const std::optional<int> below = HindmostDepth(*child);
        if (below && (!depth || *below < *depth)) depth = below;
    }
    return depth;
}

// Nothing where the collider cannot be seen.
std::optional<Rank> RankAt(const Collider& collider, Vec3 point, const Camera& camera) {
    const Widget* widget = LiveWidget(collider.Owner());
    const Panel* panel = collider.Owner().GetComponentInParent<Panel>();
    const float alpha = (widget ? widget->Alpha() : 1) * (panel ? panel->FinalAlpha() : 1);
    if (alpha < Widget::kLeastAlpha || (panel && !panel->Shows(point))) return std::nullopt;

    Rank rank;
    if (panel) rank = {panel->GetSortingLayer(), panel->SortingOrder(), panel->Depth(), panel->Owner().InstanceId()};
    rank.depth = widget ? widget->Depth() : HindmostDepth(collider.Owner()).value_or(0);
    // The distance along the view, negated so that the nearer ranks higher.
    rank.nearness = -glm::dot(collider.WorldCentre(), camera.Forward());
    return rank;
}

// In a depth-first walk of the scene.
bool ComesAfter(const SceneObject& object, const SceneObject& other) {
    if (object.IsUnder(other)) return true;
    if (other.IsUnder(object)) return false;
    // Climbs to the branch just below the nearest common ancestor, where sibling indices can be
    // compared.
    const auto branchApartFrom = [](const SceneObject* branch, const SceneObject& rival) {
        while (branch->Parent() && !rival.IsUnder(*branch->Parent())) branch = branch->Parent();
        return branch->SiblingIndex();
    };
    return branchApartFrom(&object, other) > branchApartFrom(&other, object);
}

}  // namespace

std::optional<UiCamera::Hit> HitTest(Camera& camera, Vec2 screenPoint) {
    const Ray ray = camera.ScreenPointToRay(screenPoint);
    std::optional<UiCamera::Hit> top;
    Rank topRank;
    for (const Collider* collider : Collider::All()) {
        SceneObject& object = collider->Owner();
        if (!collider->GetType().IsA(BoxCollider::StaticType()) || !camera.Sees(object.Layer())) continue;
        const std::optional<float> distance = collider->Raycast(ray);
        if (!distance || *distance > camera.RayLength(ray)) continue;

        const std::optional<Rank> rank = RankAt(*collider, ray.At(*distance), camera);
        if (rank && (!top || *rank > topRank || (*rank == topRank && ComesAfter(object, *top->object)))) {
            top = {&object, ray.At(*distance), &camera};
            topRank = *rank;
        }
    }
    return top;
}

}  // namespace kw

/*
 * Tests rays and points against flat boxes. `Covers` does the shared work: it looks along a
 * direction and asks whether the point falls inside the box's outline. `Raycast` follows it with
 * the distance to the box's plane, and `OverlapPoint` looks along z and picks the best of the
 * enabled boxes.
 */
#include "engine/render/Collider.h"

#include <tuple>
#include <vector>

#include "engine/scene/SceneObject.h"

namespace kw {
namespace {

std::vector<Collider*> gColliders;

// Whether the box's shadow along `view` covers a point. A box that is seen edge on, or has no area, covers none.
bool Covers(const Collider& box, Vec3 point, Vec3 view) {
    const Affine& space = box.Owner().LocalToWorld();
    const Vec3 offset = point - box.WorldCentre();
    const float volume = glm::dot(glm::cross(space.x, space.y), view);
    if (volume == 0) return false;
    // Solves offset = a * x + b * y + c * view for a and b by Cramer's rule, with `volume` as the
    // determinant; c does not matter. For x = (2, 0, 0), y = (0, 1, 0), view along z and an offset
    // of (1, 0, 5), the volume is 2 and the local point (0.5, 0).
    const Vec2 local(glm::dot(glm::cross(offset, space.y), view), glm::dot(glm::cross(space.x, offset), view));
    return Rect::Around({}, glm::abs(box.size)).Contains(local / volume);
}

}  // namespace

KW_DEFINE_TYPE(Collider) {
    type.Field("centre", &Collider::centre);
    type.Field("size", &Collider::size);
}

KW_DEFINE_TYPE(BoxCollider) {}
KW_DEFINE_TYPE(BoxCollider2D) {}

std::span<Collider* const> Collider::All() {
    return gColliders;
}

void Collider::OnEnable() {
    gColliders.push_back(this);
}

void Collider::OnDisable() {
    std::erase(gColliders, this);
}

Vec3 Collider::WorldCentre() const {
    return Owner().TransformPoint(centre);
}

std::optional<float> Collider::Raycast(const Ray& ray) const {
    if (!Covers(*this, ray.origin, ray.direction)) return std::nullopt;
    const Affine& space = Owner().LocalToWorld();
    // `Covers` looks both ways along the line, so a box behind the origin gets this far and is
    // turned away by the distance.
    return ray.DistanceToPlane(WorldCentre(), glm::cross(space.x, space.y));
}

BoxCollider2D* BoxCollider2D::OverlapPoint(Vec2 point) {
    const auto rank = [point](const Collider& box) {
        // A tilted box is ranked by the z of its centre, not by its z under the point.
        const Vec3 middle = box.WorldCentre();
        return std::tuple(middle.z, glm::distance(Vec2(middle), point), box.InstanceId());
    };
    BoxCollider2D* best = nullptr;
    for (Collider* collider : All()) {
        auto* box = dynamic_cast<BoxCollider2D*>(collider);
        if (box && Covers(*box, {point, 0}, {0, 0, 1}) && (!best || rank(*box) < rank(*best))) best = box;
    }
    return best;
}

}  // namespace kw

#pragma once

#include <optional>
#include <span>

#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

namespace kw {

// A flat box in its object's xy plane, which can be hit while it is enabled. Its tag is its object's.
class Collider : public Component {
    KW_TYPE(Collider, Component);

public:
    // The enabled colliders of both kinds, in no useful order. Enabling or disabling one invalidates the span.
    static std::span<Collider* const> All();

    // How far along the ray the box is hit. Never, while the object is scaled to nothing.
    std::optional<float> Raycast(const Ray& ray) const;

    Vec3 WorldCentre() const;

    // In local units.
    Vec3 centre;
    Vec2 size{1};

protected:
    Collider() = default;

    void OnEnable() override;
    void OnDisable() override;
};

// What widgets are hit by.
class BoxCollider : public Collider {
    KW_TYPE(BoxCollider, Collider);
};

// What the point query finds.
class BoxCollider2D : public Collider {
    KW_TYPE(BoxCollider2D, Collider);

public:
    // The collider over a world point, at any z, or null. Of several it is the one with the lowest z, then the one
    // whose centre is nearest, then the oldest.
    static BoxCollider2D* OverlapPoint(Vec2 point);
};

}  // namespace kw

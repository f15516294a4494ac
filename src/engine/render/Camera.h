#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include <glm/mat4x4.hpp>

#include "engine/scene/Component.h"

namespace kw {

enum class Projection { Orthographic, Perspective };

struct Ray {
    Vec3 origin;
    Vec3 direction{0, 0, 1};  // of length 1

    Vec3 At(float distance) const { return origin + direction * distance; }

    // How far along the ray a plane is met. Nothing when it is parallel or behind the origin.
    std::optional<float> DistanceToPlane(Vec3 point, Vec3 normal) const;
};

// A view of the scene over the whole screen. It looks along its object's z axis and ignores the object's scale.
// Screen points are pixels from the bottom left; their z is the distance in front of the camera, in world units.
class Camera : public Component {
    KW_TYPE(Camera, Component);

public:
    static constexpr std::uint32_t kEverything = ~0u;

    // The enabled cameras, in drawing order: by `depth`, then by creation.
    static std::span<Camera* const> All();
    // The first of them that draws the layer, or null.
    static Camera* ForLayer(int layer);

    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    bool Sees(int layer) const;
    Vec3 Forward() const;
    // `nearPlane`, unless that is too near for a perspective view.
    float NearDistance() const;

    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    // Starts on the near plane; `RayLength` further on it meets the far one.
    Ray ScreenPointToRay(Vec2 screen) const;
    float RayLength(const Ray& ray) const;

    glm::mat4 WorldToClip() const;

    Projection projection = Projection::Orthographic;
    float halfHeight = 1;    // orthographic
    float fieldOfView = 60;  // perspective: vertical, in degrees
    float nearPlane = -10;   // outside these two planes things are neither drawn nor hit
    float farPlane = 10;
    std::uint32_t cullingMask = kEverything;
    int depth = 0;

    // What the view is filled with first. Without it, what earlier cameras drew shows through.
    std::optional<Color> background;

    // Among things of one layer, order and queue, those farthest along this axis are drawn first. Without it, those
    // farthest from the camera are.
    std::optional<Vec3> sortAxis;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Half the width and height of the view at a distance.
    Vec2 HalfExtent(float distance) const;
};

}  // namespace kw

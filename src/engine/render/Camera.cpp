/*
 * Keeps the enabled cameras in one list and converts between world, screen and clip space. A
 * camera's frame is its object's position and rotation, and the rotation's conjugate undoes it on
 * the way into the view. `HalfExtent` is the shared measure of the view's size, for both screen
 * conversions and the orthographic matrix, so what is drawn and what is picked line up.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "engine/device/Screen.h"
#include "engine/scene/SceneObject.h"

namespace kw {
namespace {

// A perspective view cannot start at or behind its eye.
constexpr float kNearestPerspective = 0.01f;

std::vector<Camera*> gCameras;

}  // namespace

std::optional<float> Ray::DistanceToPlane(Vec3 point, Vec3 normal) const {
    // A ray parallel to the plane divides by zero, which gives an infinity, or a NaN if the origin
    // lies in the plane; the next line turns both away. From z = -10 along +z, a plane at z = 5 is
    // met at 15.
    const float distance = glm::dot(point - origin, normal) / glm::dot(direction, normal);
    if (!std::isfinite(distance) || distance < 0) return std::nullopt;
    return distance;
}

KW_DEFINE_TYPE(Camera) {
    type.Field("projection", &Camera::projection);
    type.Field("halfHeight", &Camera::halfHeight);
    type.Field("fieldOfView", &Camera::fieldOfView);
    type.Field("nearPlane", &Camera::nearPlane);
    type.Field("farPlane", &Camera::farPlane);
    type.Field("cullingMask", &Camera::cullingMask);
    type.Field("depth", &Camera::depth);
    type.Field("background", &Camera::background);
    type.Field("sortAxis", &Camera::sortAxis);
}

std::span<Camera* const> Camera::All() {
    // Sorted on each call because `depth` is a public field that can change at any time. The
    // instance id settles ties, which this sort would otherwise leave in no fixed order.
    std::ranges::sort(gCameras, {},
                      [](const Camera* camera) { return std::pair(camera->depth, camera->InstanceId()); });
    return gCameras;
}

Camera* Camera::ForLayer(int layer) {
    for (Camera* camera : All()) {
        if (camera->Sees(layer)) return camera;
    }
    return nullptr;
}

void Camera::OnEnable() {
    gCameras.push_back(this);
}

void Camera::OnDisable() {
    std::erase(gCameras, this);
}

int Camera::PixelWidth() const {
    return Screen::Width();
}

int Camera::PixelHeight() const {
    return Screen::Height();
}

float Camera::Aspect() const {
    return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight());
}

bool Camera::Sees(int layer) const {
    return (cullingMask & Layers::Mask(layer)) != 0;
}

Vec3 Camera::Forward() const {
    return Owner().Rotation() * Vec3(0, 0, 1);
}

Vec2 Camera::HalfExtent(float distance) const {
    const bool flat = projection == Projection::Orthographic;
    // An orthographic view is equally large at every distance, while a perspective one grows with
    // it: at 60 degrees and distance 10, half the height is 10 * tan(30°), about 5.77.
    return Vec2(Aspect(), 1) * (flat ? halfHeight : distance * std::tan(glm::radians(fieldOfView) / 2));
}

float Camera::NearDistance() const {
    return projection == Projection::Orthographic ? nearPlane : std::max(nearPlane, kNearestPerspective);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 view = glm::conjugate(Owner().Rotation()) * (world - Owner().Position());
    const Vec2 half = HalfExtent(view.z);
    // In a perspective view a point level with the eye has no extent to be divided by, so it is
    // put in the middle of the screen.
    const Vec2 across = half.y != 0 ? Vec2(view) / half : Vec2();
    // Maps -1 to 1 onto the pixels: on a screen 1920 wide, 0.5 becomes 1440.
    return {(across + 1.f) * Vec2(Screen::Size()) / 2.f, view.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Vec2 across = Vec2(screen) * 2.f / Vec2(Screen::Size()) - 1.f;
    return Owner().Position() + Owner().Rotation() * Vec3(across * HalfExtent(screen.z), screen.z);
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    const Vec3 origin = ScreenToWorldPoint({screen, NearDistance()});
    // Both points belong to the same pixel, so the ray follows the slant of a perspective view and
    // runs parallel to `Forward` in an orthographic one.
    return {origin, glm::normalize(ScreenToWorldPoint({screen, farPlane}) - origin)};
}

float Camera::RayLength(const Ray& ray) const {
    // The planes are measured along `Forward`, so a slanted ray has further to go. With planes 10
    // apart and a ray at 60 degrees to `Forward`, the dot product is 0.5 and the length 20.
    return (farPlane - NearDistance()) / glm::dot(ray.direction, Forward());
}

glm::mat4 Camera::WorldToClip() const {
    const float near = NearDistance();
    const Vec2 half = HalfExtent(near);
    const glm::mat4 lens = projection == Projection::Orthographic
                               ? glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, near, farPlane)
                               : glm::perspectiveLH_NO(glm::radians(fieldOfView), Aspect(), near, farPlane);
    // Read from the right: move the camera to the origin, undo its rotation, then apply the lens.
    // The lens is left-handed, to match a camera that looks along +z.
    return lens * glm::translate(glm::mat4_cast(glm::conjugate(Owner().Rotation())), -Owner().Position());
}

}  // namespace kw

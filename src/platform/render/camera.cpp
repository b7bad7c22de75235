/*
 * Converts between world space and screen pixels through the camera object's pose and a
 * perspective projection. World points pass through the view matrix, the projection and the divide
 * by w; the way back rebuilds the eye-space point from the field of view and a given depth,
 * without inverting the projection. Picking rays are built from two such points. Nothing is
 * cached, so each call reads the current transform, screen size and public fields.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "platform/core/game_object.h"
#include "platform/render/screen.h"

namespace platform {

namespace {

// Our world is left-handed (+Z forward); GL's eye space looks down -Z.
const glm::mat4 kFlipZ = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));

}  // namespace

int Camera::pixelWidth() const { return Screen::Of(engine()).width(); }
int Camera::pixelHeight() const { return Screen::Of(engine()).height(); }
float Camera::aspect() const { return Screen::Of(engine()).aspect(); }

glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // The pose is built from position and rotation alone. The flip comes after the inverse, so a
    // point 5 units ahead of the camera ends at eye z = -5.
    const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return kFlipZ * glm::inverse(cameraToWorld);
}

glm::mat4 Camera::projectionMatrix() const {
    // The clamps keep the matrix finite: near stays above zero, far stays at least 0.1% beyond
    // near so their difference is never zero, and the angle stays short of 180 degrees, where the
    // tangent of its half blows up.
    const float nearPlane = std::max(nearClipPlane, 1e-4f);
    const float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
    const float fov = glm::radians(std::clamp(fieldOfView, 1e-2f, 179.0f));
    return glm::perspective(fov, aspect(), nearPlane, farPlane);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec4 eye = worldToCameraMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projectionMatrix() * eye;
    // A point in the camera's own plane has no projection; keep it finite.
    const float w = std::abs(clip.w) < 1e-12f ? 1e-12f : clip.w;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    // NDC y points up and screen y down, hence the minus: on an 800 by 600 screen, NDC (0, 0.5)
    // becomes pixel (400, 150).
    return {(ndc.x + 1.0f) * 0.5f * static_cast<float>(pixelWidth()),
            (1.0f - ndc.y) * 0.5f * static_cast<float>(pixelHeight()), -eye.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    const glm::vec2 ndc{screen.x / static_cast<float>(pixelWidth()) * 2.0f - 1.0f,
                        1.0f - screen.y / static_cast<float>(pixelHeight()) * 2.0f};
    // The same clamp as in projectionMatrix; the two must agree, or this stops being the inverse
    // of WorldToScreenPoint.
    const float tanHalf = std::tan(glm::radians(std::clamp(fieldOfView, 1e-2f, 179.0f)) * 0.5f);
    // At depth z half the view's height is z * tanHalf. With 60 degrees, z = 10 and y = 150 of
    // 600, NDC y is 0.5 and eye y about 2.89.
    const glm::vec4 eye{ndc.x * screen.z * tanHalf * aspect(), ndc.y * screen.z * tanHalf, -screen.z, 1.0f};
    return glm::vec3(glm::inverse(worldToCameraMatrix()) * eye);
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    const float nearPlane = std::max(nearClipPlane, 1e-4f);
    Ray ray;
    ray.origin = ScreenToWorldPoint({screen, nearPlane});
    // Both points lie on the same pixel's line, one unit of depth apart, so the difference is
    // never zero and can be normalized.
    ray.direction = glm::normalize(ScreenToWorldPoint({screen, nearPlane + 1.0f}) - ray.origin);
    return ray;
}

}  // namespace platform

// A perspective camera looking along its object's forward axis (+Z), with the conversions
// between world space and screen points (pixels, origin top left, y down: see screen.h).
#pragma once

#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/component.h"
#include "platform/physics/ray.h"
#include "platform/resources/enum_names.h"

namespace platform {

enum class CameraClear { SolidColor, DepthOnly, Nothing };

constexpr auto EnumNames(CameraClear) {
    return std::array{EnumName<CameraClear>{CameraClear::SolidColor, "SolidColor"},
                      EnumName<CameraClear>{CameraClear::DepthOnly, "DepthOnly"},
                      EnumName<CameraClear>{CameraClear::Nothing, "Nothing"}};
}

class Camera final : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    CameraClear clearFlags = CameraClear::SolidColor;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    // Cameras draw in ascending depth; a later one draws over an earlier one.
    float depth = 0.0f;

    template <class V> void fields(V& v) {
        v("fieldOfView", fieldOfView);
        v("nearClipPlane", nearClipPlane);
        v("farClipPlane", farClipPlane);
        v("clearFlags", clearFlags);
        v("backgroundColor", backgroundColor);
        v("depth", depth);
    }

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // World to GL eye space (right-handed, looking down -Z); the transform's scale is ignored.
    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 projectionMatrix() const;

    // x, y in pixels; z = distance in front of the camera along its forward axis, in world units
    // (negative behind it).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // The inverse: screen x, y and a distance z in front of the camera.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    // From the near plane through the screen point, direction of unit length.
    Ray ScreenPointToRay(const glm::vec2& screen) const;
};

}  // namespace platform

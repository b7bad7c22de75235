// Places the shadow map: an orthographic view along the light that covers a bounding sphere of
// the visible region, so its size does not change as the camera turns, and whose centre moves
// in whole texels, so shadow edges do not crawl while the camera moves.
#pragma once

#include <span>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace platform {

struct ShadowFit {
    glm::mat4 viewProjection{1.0f};  // world points to GL clip space
    float texelSize = 0.0f;          // world units one shadow-map texel spans
    float depthRange = 0.0f;         // world units between the map's near and far planes
};

// corners: the points to cover (the camera's view out to the shadow distance); lightDirection:
// the way the light travels; casterReach: how far towards the light beyond the sphere objects
// may still cast into it.
ShadowFit FitShadowFrustum(std::span<const glm::vec3> corners, const glm::vec3& lightDirection, int resolution,
                           float casterReach);

}  // namespace platform

// Places the shadow map: an orthographic view along the light that covers a bounding sphere of
// the visible region, so its size does not change as the camera turns, and whose centre moves
// in whole texels, so shadow edges do not crawl while the camera moves.
#pragma once

#include <span>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace platform {

// corners: the points to cover (the camera's view out to the shadow distance); lightDirection:
// the way the light travels; casterReach: how far towards the light beyond the sphere objects
// may still cast into it. The result maps world points to GL clip space.
glm::mat4 FitShadowFrustum(std::span<const glm::vec3> corners, const glm::vec3& lightDirection, int resolution,
                           float casterReach);

}  // namespace platform

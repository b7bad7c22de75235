/*
 * Fits an orthographic light view around the bounding sphere of some points, with the steps
 * ordered so that the shadow map's texel grid stays put as the view moves.
 */
#include "platform/render/shadow_fit.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace platform {

ShadowFit FitShadowFrustum(std::span<const glm::vec3> corners, const glm::vec3& lightDirection, int resolution,
                           float casterReach) {
    glm::vec3 centre{0.0f};
    for (const glm::vec3& c : corners) centre += c;
    // With no corners this divides by 1, leaving the origin and, below, the minimum radius.
    centre /= static_cast<float>(std::max<std::size_t>(corners.size(), 1));
    float radius = 0.0f;
    for (const glm::vec3& c : corners) radius = std::max(radius, glm::length(c - centre));
    // Quantised so that small changes of the view keep the same texel size.
    radius = std::max(std::ceil(radius * 4.0f) / 4.0f, 0.25f);

    const glm::vec3 dir = glm::normalize(lightDirection);
    // lookAt fails when up is parallel to the view direction, so near-vertical light takes z
    // instead.
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::mat4 axes = glm::lookAt(glm::vec3(0.0f), dir, up);
    // Snap the centre, seen from the light, to whole texels.
    const float texel = 2.0f * radius / static_cast<float>(std::max(resolution, 1));
    glm::vec3 lightSpace = glm::vec3(axes * glm::vec4(centre, 1.0f));
    // The axes are rooted at the world origin, so whole-texel moves keep shadow edges from
    // shimmering.
    lightSpace.x = std::floor(lightSpace.x / texel) * texel;
    lightSpace.y = std::floor(lightSpace.y / texel) * texel;
    const glm::vec3 snapped = glm::vec3(glm::inverse(axes) * glm::vec4(lightSpace, 1.0f));

    // Radius 2 and reach 10 put the eye 12 back and the far plane at 14.
    const float back = radius + std::max(casterReach, 0.0f);
    const glm::mat4 view = glm::lookAt(snapped - dir * back, snapped, up);
    const glm::mat4 projection = glm::ortho(-radius, radius, -radius, radius, 0.0f, back + radius);
    return {projection * view, texel, back + radius};
}

}  // namespace platform

/*
 * Turns downward ray hits into one surface height and eases an element's base towards it. Spin and
 * ride are handled apart, so an element without a mesh can still ride and one without a base can
 * still spin.
 */
#include "elements/surface_riding.h"

#include <algorithm>

#include <glm/common.hpp>

#include "platform/core/transform.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/ray.h"

namespace ballroute {
namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kDown{0.0f, -1.0f, 0.0f};
// Settles within a few frames, and eases in rather than snapping.
constexpr float kSettleFraction = 0.1f;

}  // namespace

float SurfaceHeightUnder(platform::PhysicsWorld& physics, const std::vector<platform::Ref<platform::Transform>>& points,
                         std::uint32_t layerMask) {
    float height = 0.0f;
    for (const auto& point : points) {
        if (!point) continue;
        const auto hit = physics.Raycast(platform::Ray{point->position(), kDown}, platform::PhysicsWorld::kMaxRayDistance,
                                         layerMask);
        // The highest hit wins, so a part lying under only some of the points still lifts the
        // element: hits at 0.2 and 0.5 give 0.5.
        if (hit) height = std::max(height, hit->point.y);
    }
    return height;
}

void UpdateRidingElement(platform::PhysicsWorld& physics, const RidingElement& element, float frameSeconds,
                         bool spinning, bool riding) {
    if (spinning && element.mesh)
        element.mesh->Rotate(kUp, element.rotationSpeed * frameSeconds, platform::Space::Self);
    if (!riding || !element.base || !element.raycastPoints) return;
    const float surface = SurfaceHeightUnder(physics, *element.raycastPoints, element.layerMask);
    const glm::vec3 from = element.base->position();
    // Only the height changes. From 2 over a surface at 1 the base goes to 1.9, then 1.81, nearing
    // it without overshooting.
    element.base->SetPosition(glm::mix(from, glm::vec3(from.x, surface, from.z), kSettleFraction));
}

}  // namespace ballroute

// One sweep of a raycast point that met an obstacle between its snapshot and its current pose.
#pragma once

#include <glm/vec3.hpp>

#include "level/raycast_vector.h"
#include "platform/core/handle.h"

namespace platform {
class Transform;
}

namespace ballroute {

struct RaycastResult {
    // From the sweep's origin.
    float distanceToHit = 0.0f;
    glm::vec3 hitPoint{0.0f};
    // Set on the nearest of two or more results.
    bool shortestDistance = false;
    RaycastVector raycastOrigin;
    // The raycast point whose sweep hit.
    platform::Ref<platform::Transform> raycastTarget;
};

}  // namespace ballroute

/*
 * Finds what blocks a dragged part by casting a ray from where each edge point stood at the last
 * snapshot to where it stands now. InitMesh comes first, as it records the collider whose hits are
 * skipped and sets the points back from the edge. TakeRaycastPointSnapshot then has to run before
 * the part moves and GetRaycasts after it, since each ray spans the two poses.
 */
#include "level/movable_part_mesh_controller.h"

#include <glm/geometric.hpp>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace ballroute {
namespace {

void Snapshot(const std::vector<platform::Ref<platform::Transform>>& points, std::vector<RaycastVector>& out) {
    out.clear();
    for (const auto& point : points)
        if (point) out.push_back({point->position(), point->eulerAngles()});
}

// Forward points out of the edge, so moving along local -z starts each ray behind it, and an
// obstacle already touching the edge still lies ahead.
void PullBack(const std::vector<platform::Ref<platform::Transform>>& points, float padding) {
    for (const auto& point : points)
        if (point) point->Translate({0.0f, 0.0f, -padding}, platform::Space::Self);
}

}  // namespace

// Call once per mesh: the pull is relative, so a second call at padding 0.1 would set the points
// 0.2 back.
void MovablePartMeshController::InitMesh(MovablePartController& parent) {
    parentPart = &parent;
    thisCollider = gameObject().GetComponent<platform::Collider>();
    PullBack(leftRaycastPoints, raycastOriginPadding);
    PullBack(rightRaycastPoints, raycastOriginPadding);
}

void MovablePartMeshController::TakeRaycastPointSnapshot() {
    Snapshot(leftRaycastPoints, leftRaycastsSnapshot);
    Snapshot(rightRaycastPoints, rightRaycastsSnapshot);
}

void MovablePartMeshController::GetRaycasts(MovablePartController::MoveDirection direction,
                                            std::vector<RaycastResult>& results) {
    const bool right = direction == MovablePartController::MoveDirection::Right;
    const auto& points = right ? rightRaycastPoints : leftRaycastPoints;
    const auto& snapshot = right ? rightRaycastsSnapshot : leftRaycastsSnapshot;

    // The sweeps must not meet the mesh they start from. Its hits are skipped rather than the
    // collider switched off and on, which would rebuild its physics body on every drag frame.
    const platform::Collider* own = thisCollider.get();
    auto& physics = engine().system<platform::PhysicsWorld>();
    // Snapshots skip empty points, so the two lists are walked in step over live points only.
    std::size_t s = 0;
    for (const auto& point : points) {
        if (!point) continue;
        if (s >= snapshot.size()) break;
        const RaycastVector& from = snapshot[s++];
        const glm::vec3 to = point->position();
        const float length = glm::distance(from.position, to);
        // An unmoved point has no direction, and dividing by its zero length would give NaN.
        if (length <= 0.0f) continue;
        const platform::Ray ray{from.position, (to - from.position) / length};
        physics.RaycastAll(ray, length, static_cast<std::uint32_t>(layerMask), false, hits_);
        // Each point adds at most one result: the first hit, in the order RaycastAll returns them,
        // that is not on this mesh's own collider.
        for (const platform::RaycastHit& hit : hits_) {
            if (hit.collider == own) continue;
            RaycastResult result;
            result.distanceToHit = hit.distance;
            result.hitPoint = hit.point;
            result.raycastOrigin = {from.position, from.eulerAngles};
            result.raycastTarget = point;
            results.push_back(result);
            break;
        }
    }
}

}  // namespace ballroute

// One mesh of a movable part: its collider and the raycast points on its left and right edges,
// which sweep from their snapshot pose to where the drag put them to find obstacles.
#pragma once

#include <vector>

#include "level/movable_part_controller.h"
#include "level/raycast_result.h"
#include "level/raycast_vector.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/physics/physics_layers.h"
#include "platform/physics/ray.h"

namespace platform {
class Collider;
class Transform;
}  // namespace platform

namespace ballroute {

class MovablePartMeshController final : public platform::Component {
public:
    platform::Ref<MovablePartController> parentPart;
    // Each point's forward axis points out of its edge.
    std::vector<platform::Ref<platform::Transform>> leftRaycastPoints;
    std::vector<platform::Ref<platform::Transform>> rightRaycastPoints;
    float raycastOriginPadding = 0.1f;
    std::vector<RaycastVector> leftRaycastsSnapshot;
    std::vector<RaycastVector> rightRaycastsSnapshot;
    platform::Ref<platform::Collider> thisCollider;
    int layerMask = 1 << platform::kLayerLevel;

    template <class V>
    void fields(V& v) {
        v("parentPart", parentPart);
        v("leftRaycastPoints", leftRaycastPoints);
        v("rightRaycastPoints", rightRaycastPoints);
        v("raycastOriginPadding", raycastOriginPadding);
        v("leftRaycastsSnapshot", leftRaycastsSnapshot);
        v("rightRaycastsSnapshot", rightRaycastsSnapshot);
        v("thisCollider", thisCollider);
        v("layerMask", layerMask);
    }

    // Binds the mesh to its part and pulls every raycast point back inside the mesh.
    void InitMesh(MovablePartController& parent);
    void TakeRaycastPointSnapshot();
    // Sweeps the points of one side; the hits are appended to results, in point order.
    void GetRaycasts(MovablePartController::MoveDirection direction, std::vector<RaycastResult>& results);

private:
    // Reused by every sweep.
    std::vector<platform::RaycastHit> hits_;
};

}  // namespace ballroute

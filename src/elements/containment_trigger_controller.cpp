/*
 * Takes a ball out of play when it enters this trigger within a horizontal radius of the parent's
 * position. Start measures that centre and radius once, and OnTriggerEnter tests each ball against
 * them.
 */
#include "elements/containment_trigger_controller.h"

#include <glm/geometric.hpp>

#include "level/level_controller.h"
#include "level/level_host.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "shared/find_game_host.h"

namespace ballroute {
namespace {

// Distance in the horizontal plane: the point is taken at the centre's height.
float HorizontalDistance(const glm::vec3& point, const glm::vec3& center) {
    // Height drops out: (3, 5, 4) against a centre of (0, 1, 0) becomes (3, 1, 4), a distance of
    // 5.
    return glm::distance(glm::vec3(point.x, center.y, point.z), center);
}

}  // namespace

void ContainmentTriggerController::Start() {
    gameManager = FindGameHost<LevelHost>(gameObject().scene());
    mesh = gameObject().GetComponent<platform::MeshRenderer>();
    if (gameManager && gameManager->CurrentLevel() && gameManager->CurrentLevel()->levelTurretMode == TurretMode::Shooter) {
        gameObject().SetActive(false);
        return;
    }
    if (mesh) mesh->SetEnabled(showMeshes);
    const platform::Transform* parent = transform().parent();
    // With no parent the centre is the trigger itself, so the radius is the padding alone.
    centerPoint = parent ? parent->position() : transform().position();
    triggerDistance = HorizontalDistance(transform().position(), centerPoint) + triggerDistancePadding;
}

void ContainmentTriggerController::OnTriggerEnter(platform::Collider& other) {
    platform::GameObject& ball = other.gameObject();
    if (!ball.CompareTag("Ball")) return;
    // A ball exactly on the radius still counts as inside.
    if (HorizontalDistance(ball.transform().position(), centerPoint) > triggerDistance) return;
    if (gameManager) gameManager->DeactivateBallForColliderPenetration(ball);
}

}  // namespace ballroute

#include "elements/ball_velocity_correct_controller.h"

#include <glm/geometric.hpp>

#include "elements/ball_controller.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"

namespace ballroute {

void BallVelocityCorrectController::Start() {
    if (mesh) mesh->SetEnabled(false);
    if (partCenterPoint) distanceFromCenterPoint = glm::distance(transform().position(), partCenterPoint->position());
}

void BallVelocityCorrectController::OnTriggerEnter(platform::Collider& other) {
    platform::GameObject& object = other.gameObject();
    if (!object.CompareTag("Ball") || !partCenterPoint) return;
    BallController* ball = object.GetComponent<BallController>();
    if (!ball || !ball->rb) return;
    // The ball is measured at height 0 while the centre keeps its own: level data places the
    // correctors with that in mind.
    glm::vec3 position = object.transform().position();
    position.y = 0.0f;
    if (glm::distance(position, partCenterPoint->position()) >= distanceFromCenterPoint) return;
    ball->rb->SetVelocity(transform().forward() * glm::length(ball->rb->velocity()));
}

}  // namespace ballroute

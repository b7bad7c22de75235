#include "elements/hole_gravity_controller.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace ballroute {

void HoleGravityController::OnTriggerStay(platform::Collider& other) {
    if (!other.gameObject().CompareTag("Ball")) return;
    platform::Rigidbody* body = other.attachedRigidbody();
    const float timeScale = engine().clock().timeScale();
    // A stopped game runs no physics steps anyway; nothing to pull then.
    if (!body || timeScale <= 0.0f) return;
    body->AddForce({0.0f, -gravityForce / timeScale, 0.0f}, platform::ForceMode::Force);
}

}  // namespace ballroute

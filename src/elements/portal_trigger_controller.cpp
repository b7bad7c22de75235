/*
 * Filters trigger contacts by the "Ball" tag and hands the ball's object to the parent portal;
 * without a parent, nothing happens.
 */
#include "elements/portal_trigger_controller.h"

#include "elements/portal_controller.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

namespace ballroute {

void PortalTriggerController::OnTriggerEnter(platform::Collider& other) {
    if (other.gameObject().CompareTag("Ball") && parentPortal) parentPortal->OnBallEnteredPortal(other.gameObject());
}

}  // namespace ballroute

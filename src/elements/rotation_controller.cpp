/*
 * Turns the object every frame by its rate times the frame's duration.
 */
#include "elements/rotation_controller.h"

#include "platform/core/engine.h"
#include "platform/core/transform.h"

namespace ballroute {

void RotationController::Update() {
    transform().Rotate(rotation * engine().clock().deltaTime(), platform::Space::Self);
}

}  // namespace ballroute
